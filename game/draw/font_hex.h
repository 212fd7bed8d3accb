// Reading GNU Unifont's .hex glyph files: one glyph per line, "CODE:BITS", the code in hex (four or more
// digits), the bits 32 hex digits for an 8 x 16 glyph or 64 for a 16 x 16 one, rows from the top,
// the leftmost pixel in the highest bit.
#pragma once
#include <istream>
#include <vector>

#include "font.h"

namespace hop4 {

struct HexGlyph {
    char32_t code = 0;
    Glyph glyph;  // advance left at the glyph's own width; the font maker sets the screen advance
};

// Every well-formed line of the stream; lines of another shape (comments, other widths) are skipped.
std::vector<HexGlyph> ReadUnifontHex(std::istream& in);

}  // namespace hop4
