// The game's pictures live in 16-bit RGB565 surfaces of our own: the two pages of the screen and the
// picture sheets. Everything here is plain memory, so drawing is pixel-exact and testable without a display.
//
// Rectangles exclude their right and bottom edges. Every operation clips: nothing is ever written
// outside a surface, whatever the coordinates.
#pragma once
#include <cstdint>
#include <vector>

namespace hop4 {

using Pixel565 = std::uint16_t;

// (R, G, B) of 0..255 reduced to the display's 16-bit format: the top 5, 6 and 5 bits, as the display keeps them.
constexpr Pixel565 ToRgb565(int r, int g, int b) {
    auto clamp = [](int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); };
    return static_cast<Pixel565>(((clamp(r) >> 3) << 11) | ((clamp(g) >> 2) << 5) | (clamp(b) >> 3));
}

// (left, top)-(right, bottom), right and bottom excluded.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool empty() const { return right <= left || bottom <= top; }
};

class Surface {
public:
    Surface() = default;
    Surface(int width, int height, Pixel565 fill = 0);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    // Unchecked access for the drawing code; callers clip first.
    Pixel565* row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
    const Pixel565* row(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_; }

    // Checked access: outside the surface reads 0 and writes nothing.
    Pixel565 at(int x, int y) const { return contains(x, y) ? row(y)[x] : 0; }
    void set(int x, int y, Pixel565 colour) {
        if (contains(x, y)) row(y)[x] = colour;
    }

    void fill(Pixel565 colour);

    // A sheet whose black (0) is transparent: keyed copies from it skip black pixels.
    bool transparentBlack() const { return transparentBlack_; }
    void setTransparentBlack(bool on) { transparentBlack_ = on; }

    const std::vector<Pixel565>& pixels() const { return pixels_; }

private:
    int width_ = 0;
    int height_ = 0;
    bool transparentBlack_ = false;
    std::vector<Pixel565> pixels_;
};

// Copies `source` of `sheet` so that its top-left corner lands at (dx, dy) of `target`.
// A source rectangle that does not lie wholly inside the sheet copies nothing (and is no error);
// the destination clips at the target's edges. Keyed copies skip the sheet's transparent black,
// when the sheet has it.
void CopyRect(Surface& target, int dx, int dy, const Surface& sheet, const Rect& source, bool keyed);

// Fills the rectangle (right and bottom excluded) with one colour, clipped.
void FillRect(Surface& target, const Rect& area, Pixel565 colour);

// A line from (x1, y1) towards (x2, y2), the end point itself not drawn, clipped pixel by pixel.
void DrawLine(Surface& target, int x1, int y1, int x2, int y2, Pixel565 colour);

// A box over (x1, y1)-(x2, y2): a one-pixel outline on its edges (right and bottom excluded) and, when
// `fillInterior`, the inside in `fill`. Corners may come in any order.
void DrawBox(Surface& target, int x1, int y1, int x2, int y2, Pixel565 outline, bool fillInterior, Pixel565 fill);

}  // namespace hop4
