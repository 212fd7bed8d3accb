// The game's three text procedures on top of Canvas::TextDraw. Each leaves the foreground colour at its
// last grey level, so a box drawn afterwards without setting it takes that outline colour.
#pragma once
#include <cstdint>
#include <string_view>

#include "canvas.h"

namespace hop4 {

// Dark text with a light shadow: grey 150 two pixels out, grey 100 one pixel out, black on top.
void TextPr(Canvas& canvas, std::int32_t X, std::int32_t Y, std::string_view S);

// White text with a grey shadow: grey 150 two pixels out, grey 200 one pixel out, white on top.
void TextPr1(Canvas& canvas, std::int32_t X, std::int32_t Y, std::string_view S);

// One centred line of the ending credits at y = 行: x = 160 - 8 x (characters of the text), drawn only
// while 0 < 行 < 200 (the band from y = 200 down belongs to the ending's fixed lines).
void スタッフロール文字(Canvas& canvas, std::int32_t 行, std::string_view 文字);

}  // namespace hop4
