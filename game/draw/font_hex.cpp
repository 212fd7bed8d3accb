#include "font_hex.h"

#include <string>

namespace hop4 {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool ParseLine(const std::string& line, HexGlyph& out) {
    const auto colon = line.find(':');
    if (colon == std::string::npos || colon == 0 || colon > 6) return false;
    unsigned long code = 0;
    for (std::size_t i = 0; i < colon; ++i) {
        const int d = HexDigit(line[i]);
        if (d < 0) return false;
        code = code * 16 + static_cast<unsigned>(d);
    }
    if (code > 0x10FFFF) return false;
    std::string bits = line.substr(colon + 1);
    while (!bits.empty() && (bits.back() == '\r' || bits.back() == ' ' || bits.back() == '\t')) bits.pop_back();
    int width = 0;
    if (bits.size() == 32) {
        width = 8;
    } else if (bits.size() == 64) {
        width = 16;
    } else {
        return false;
    }
    const int digitsPerRow = width / 4;
    Glyph glyph;
    glyph.width = static_cast<std::uint8_t>(width);
    glyph.advance = static_cast<std::uint8_t>(width);
    for (int row = 0; row < Glyph::kHeight; ++row) {
        unsigned value = 0;
        for (int k = 0; k < digitsPerRow; ++k) {
            const int d = HexDigit(bits[static_cast<std::size_t>(row * digitsPerRow + k)]);
            if (d < 0) return false;
            value = value * 16 + static_cast<unsigned>(d);
        }
        // Left-align: the leftmost pixel always in bit 15.
        glyph.rows[static_cast<std::size_t>(row)] = static_cast<std::uint16_t>(value << (16 - width));
    }
    out.code = static_cast<char32_t>(code);
    out.glyph = glyph;
    return true;
}

}  // namespace

std::vector<HexGlyph> ReadUnifontHex(std::istream& in) {
    std::vector<HexGlyph> glyphs;
    std::string line;
    HexGlyph glyph;
    while (std::getline(in, line)) {
        if (ParseLine(line, glyph)) glyphs.push_back(glyph);
    }
    return glyphs;
}

}  // namespace hop4
