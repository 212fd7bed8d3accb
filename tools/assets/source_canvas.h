// An RGB picture in memory and its 24-bit Windows bitmap form.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace assets {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

// The game shows pictures at 16 bits per pixel (5-6-5); a colour whose reduction is all zero turns into the
// transparent black there, so only true black may be that dark.
bool becomesBlackAt16Bits(Rgb colour);

class Canvas {
public:
    Canvas(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    void set(int x, int y, Rgb colour);  // pixels outside are ignored
    Rgb get(int x, int y) const;
    // 24-bit uncompressed BMP, rows bottom-up as the format asks.
    std::string toBmp() const;
    // XPM (a text picture that desktops read for icons); black is written as transparent.
    std::string toXpm(const std::string& name) const;

private:
    int width_, height_;
    std::vector<Rgb> pixels_;
};

}  // namespace assets
