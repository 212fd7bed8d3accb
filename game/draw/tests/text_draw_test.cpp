// The game's text procedures: TextPr's dark text with its light edges, TextPr1's white text, and the
// centred credit lines.
#include "text_draw.h"

#include <gtest/gtest.h>

#include "font_fixture.h"

namespace hop4 {
namespace {

using testing::ShippedFont;

constexpr Pixel565 kBack = 0x1234;
const Pixel565 kGrey100 = ToRgb565(100, 100, 100);
const Pixel565 kGrey150 = ToRgb565(150, 150, 150);
const Pixel565 kGrey200 = ToRgb565(200, 200, 200);

// A font with one character whose glyph is a single pixel in its top-left corner.
GlyphFont DotFont() {
    Glyph dot;
    dot.rows[0] = 0x8000;
    return GlyphFont({{U'.', dot}});
}

TEST(TextPr, OnePixelShowsTheShadowSteps) {
    const GlyphFont font = DotFont();
    Surface page(20, 20, kBack);
    Canvas canvas(page, &font);
    TextPr(canvas, 5, 6, ".");
    EXPECT_EQ(page.at(5, 6), 0);         // black on top
    EXPECT_EQ(page.at(6, 6), kGrey100);  // one pixel to the right
    EXPECT_EQ(page.at(6, 7), kGrey100);  // and one down
    EXPECT_EQ(page.at(7, 7), kGrey150);  // two out
    EXPECT_EQ(page.at(7, 8), kGrey150);
    int changed = 0;
    for (Pixel565 p : page.pixels()) changed += p != kBack;
    EXPECT_EQ(changed, 5);
    EXPECT_EQ(canvas.foreColor(), 0);  // left black for whatever is drawn next

    TextPr(canvas, INT32_MAX, INT32_MAX, ".");  // far off screen: nothing drawn, nothing overflows
    TextPr1(canvas, 10, 10, ".");
    EXPECT_EQ(page.at(10, 10), 0xFFFF);
    EXPECT_EQ(page.at(11, 10), kGrey200);
    EXPECT_EQ(page.at(12, 12), kGrey150);
    EXPECT_EQ(canvas.foreColor(), 0xFFFF);
}

TEST(TextPr, TwoFullWidthLettersAtTenTwentyLeaveBlackGlyphsWithGreyEdges) {
    const GlyphFont& font = ShippedFont();
    Surface page(320, 240, kBack);
    Canvas canvas(page, &font);
    TextPr(canvas, 10, 20, "あい");

    // The two glyphs side by side, 16 pixels apart, as one bitmap G over the page.
    auto G = [&](int x, int y) {
        const int c = x - 10;
        const int r = y - 20;
        if (c < 0 || c >= 32 || r < 0 || r >= 16) return false;
        const Glyph* g = font.find(c < 16 ? U'あ' : U'い');
        return (g->rows[static_cast<std::size_t>(r)] & (0x8000 >> (c % 16))) != 0;
    };
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 320; ++x) {
            Pixel565 expected = kBack;
            if (G(x, y)) {
                expected = 0;
            } else if (G(x - 1, y) || G(x - 1, y - 1)) {
                expected = kGrey100;
            } else if (G(x - 2, y - 1) || G(x - 2, y - 2)) {
                expected = kGrey150;
            }
            ASSERT_EQ(page.at(x, y), expected) << x << "," << y;
        }
    }
}

TEST(スタッフロール文字, LinesOutsideTheBandDrawNothing) {
    const GlyphFont& font = ShippedFont();
    for (int line : {0, 200, -20, 250}) {
        Surface page(320, 240, kBack);
        Canvas canvas(page, &font);
        スタッフロール文字(canvas, line, "おしまい");
        for (Pixel565 p : page.pixels()) ASSERT_EQ(p, kBack) << line;
    }
}

TEST(スタッフロール文字, FiveCharactersStartAtX120WhateverTheirWidth) {
    const GlyphFont& font = ShippedFont();
    for (const char* text : {"おしまいだ", "HOP-4", "ﾎｯﾌﾟ4"}) {
        Surface credit(320, 240, kBack);
        Canvas creditCanvas(credit, &font);
        スタッフロール文字(creditCanvas, 1, text);
        Surface direct(320, 240, kBack);
        Canvas directCanvas(direct, &font);
        TextPr1(directCanvas, 120, 1, text);
        EXPECT_EQ(credit.pixels(), direct.pixels()) << text;
    }
    Surface line199(320, 240, kBack);
    Canvas canvas(line199, &font);
    スタッフロール文字(canvas, 199, "A");
    int changed = 0;
    for (Pixel565 p : line199.pixels()) changed += p != kBack;
    EXPECT_GT(changed, 0);
}

}  // namespace
}  // namespace hop4
