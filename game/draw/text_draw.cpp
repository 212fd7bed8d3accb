#include "text_draw.h"

#include <algorithm>
#include <climits>

#include "vbtext.h"

namespace hop4 {

namespace {

// X + d without overflow: a position far off screen stays far off screen.
std::int32_t Shifted(std::int32_t v, int d) {
    return static_cast<std::int32_t>(std::min<std::int64_t>(static_cast<std::int64_t>(v) + d, INT32_MAX));
}

// Five passes of the same text, from the outer shadow inwards.
void ShadowedText(Canvas& canvas, std::int32_t X, std::int32_t Y, std::string_view S, int outer, int inner, int top) {
    struct Pass {
        int grey;
        int dx;
        int dy;
    };
    const Pass passes[] = {{outer, 2, 2}, {outer, 2, 1}, {inner, 1, 1}, {inner, 1, 0}, {top, 0, 0}};
    for (const Pass& pass : passes) {
        canvas.SetForeColor(pass.grey, pass.grey, pass.grey);
        canvas.TextDraw(Shifted(X, pass.dx), Shifted(Y, pass.dy), S);
    }
}

}  // namespace

void TextPr(Canvas& canvas, std::int32_t X, std::int32_t Y, std::string_view S) {
    ShadowedText(canvas, X, Y, S, 150, 100, 0);
}

void TextPr1(Canvas& canvas, std::int32_t X, std::int32_t Y, std::string_view S) {
    ShadowedText(canvas, X, Y, S, 150, 200, 255);
}

void スタッフロール文字(Canvas& canvas, std::int32_t 行, std::string_view 文字) {
    if (行 > 0 && 行 < 200) TextPr1(canvas, 160 - vb::Len(文字) * 8, 行, 文字);
}

}  // namespace hop4
