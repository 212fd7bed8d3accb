// The game's text font: 16-pixel bitmap glyphs on the screen grid. A character that takes two bytes in
// Shift-JIS advances 16 pixels, one that takes one byte 8 pixels, whatever its glyph's own width; a glyph
// narrower than its cell is centred in it. Drawing sets only the glyphs' pixels: what lies between them
// stays as it was.
//
// The shipped font file is made at build time from GNU Unifont (game/fonts); layout, little-endian:
//   "HOP4FNT1", uint32 count, then count records sorted by code point:
//   uint32 code, uint8 advance, uint8 width, uint16 reserved, 16 x uint16 rows (leftmost pixel = bit 15).
#pragma once
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "surface.h"

namespace hop4 {

struct Glyph {
    static constexpr int kHeight = 16;
    std::uint8_t advance = 8;  // pixels the pen moves on: 8 or 16
    std::uint8_t width = 8;    // pixels the bitmap is wide: 8 or 16
    std::array<std::uint16_t, kHeight> rows{};
};

struct FontError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class GlyphFont {
public:
    GlyphFont() { index(); }
    explicit GlyphFont(std::vector<std::pair<char32_t, Glyph>> glyphs);

    // Reads a font file; throws FontError naming the file when it is missing or damaged.
    static GlyphFont Load(const std::string& path);
    // Writes the font file (atomically); throws FontError on failure.
    void Save(const std::string& path) const;

    std::size_t size() const { return glyphs_.size(); }
    const Glyph* find(char32_t code) const;

    // The pen advance of one character: its glyph's, or for a character without one 8 for ASCII and
    // 16 for everything else (drawn as the replacement glyph U+FFFD when the font has it).
    int advanceOf(char32_t code) const;
    // Width in pixels of a UTF-8 text.
    int textWidth(std::string_view utf8) const;

    // Draws the UTF-8 text with its top-left corner at (x, y) in one colour, clipped to the surface.
    // Returns the x after the last character.
    int draw(Surface& target, int x, int y, std::string_view utf8, Pixel565 colour) const;

private:
    const Glyph* glyphFor(char32_t code) const;
    // Positions in glyphs_ (not pointers, so copies and moves of the font stay valid); -1 = none.
    std::vector<std::pair<char32_t, Glyph>> glyphs_;  // sorted by code
    std::array<int, 128> ascii_{};                     // quick lookup of the most common characters
    int replacement_ = -1;
    void index();
    const Glyph* at(int position) const { return position < 0 ? nullptr : &glyphs_[static_cast<std::size_t>(position)].second; }
};

// The next character of a UTF-8 text at `pos` (advanced past it); invalid bytes give U+FFFD.
char32_t NextChar(std::string_view s, std::size_t& pos);

}  // namespace hop4
