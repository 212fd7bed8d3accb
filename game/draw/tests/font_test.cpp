// The game font: Unifont glyphs read from .hex files, the compact font file, the screen-grid advance,
// and glyph drawing that leaves everything between the glyphs alone.
#include "font.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>


#include "font_fixture.h"
#include "font_hex.h"
#include "temp_folder.h"

namespace hop4 {
namespace {

using testing::ShippedFont;

constexpr Pixel565 kBack = 0x1234;
constexpr Pixel565 kInk = 0xFFFF;

// The pixels a glyph sets, as rows of '#' and '.', `width` columns from x.
std::string Picture(const Surface& s, int x, int y, int width) {
    std::string out;
    for (int r = 0; r < 16; ++r) {
        for (int c = 0; c < width; ++c) out += s.at(x + c, y + r) == kInk ? '#' : '.';
        out += '\n';
    }
    return out;
}

std::string GlyphPicture(const Glyph& g, int width) {
    std::string out;
    for (int r = 0; r < 16; ++r) {
        for (int c = 0; c < width; ++c) out += (g.rows[static_cast<std::size_t>(r)] & (0x8000 >> c)) ? '#' : '.';
        out += '\n';
    }
    return out;
}

TEST(UnifontHex, ReadsNarrowWideAndLongCodesAndSkipsOtherLines) {
    std::istringstream hex(
        "0041:0000000018242442427E424242420000\n"
        "3042:00000100010001601F800200022003F806240A421282210222041C0800300000\r\n"
        "1F600:0000000000000000000000000000000000000000000000000000000000000001\n"
        "# a comment\n"
        "0042:00FF\n"         // too short
        "ZZZZ:0000000018242442427E424242420000\n"  // not hex
        "\n");
    const auto glyphs = ReadUnifontHex(hex);
    ASSERT_EQ(glyphs.size(), 3u);
    EXPECT_EQ(glyphs[0].code, U'A');
    EXPECT_EQ(glyphs[0].glyph.width, 8);
    EXPECT_EQ(glyphs[0].glyph.rows[4], 0x1800);  // 8-wide rows are left-aligned
    EXPECT_EQ(glyphs[1].code, U'あ');
    EXPECT_EQ(glyphs[1].glyph.width, 16);
    EXPECT_EQ(glyphs[1].glyph.rows[1], 0x0100);
    EXPECT_EQ(glyphs[2].code, char32_t{0x1F600});
    EXPECT_EQ(glyphs[2].glyph.rows[15], 0x0001);
}

TEST(FontFile, SavesAndLoadsAndRejectsMissingOrDamagedFiles) {
    TempFolder folder;
    const std::filesystem::path dir = folder.dir();
    const std::string path = (dir / "f.bin").string();

    Glyph wide;
    wide.width = 16;
    wide.advance = 16;
    wide.rows[0] = 0x8001;
    GlyphFont(std::vector<std::pair<char32_t, Glyph>>{{U'字', wide}, {U'A', Glyph{}}}).Save(path);
    const GlyphFont font = GlyphFont::Load(path);
    ASSERT_EQ(font.size(), 2u);
    ASSERT_NE(font.find(U'字'), nullptr);
    EXPECT_EQ(font.find(U'字')->rows[0], 0x8001);
    EXPECT_EQ(font.advanceOf(U'字'), 16);
    EXPECT_EQ(font.find(U'B'), nullptr);
    // A copy keeps finding its glyphs after the original is gone; an empty font finds nothing.
    auto copy = std::make_unique<GlyphFont>(font);
    GlyphFont assigned;
    assigned = *copy;
    copy.reset();
    ASSERT_NE(assigned.find(U'A'), nullptr);
    EXPECT_EQ(assigned.find(U'字')->rows[0], 0x8001);
    EXPECT_EQ(GlyphFont().find(U'A'), nullptr);

    try {
        GlyphFont::Load((dir / "missing.bin").string());
        FAIL() << "a missing font loaded";
    } catch (const FontError& e) {
        EXPECT_NE(std::string(e.what()).find("missing.bin"), std::string::npos);
    }
    std::filesystem::resize_file(path, std::filesystem::file_size(path) - 3);
    EXPECT_THROW(GlyphFont::Load(path), FontError);
    std::ofstream(path, std::ios::trunc) << "not a font at all";
    EXPECT_THROW(GlyphFont::Load(path), FontError);
}

TEST(ShippedFont, AdvanceFollowsTheShiftJisByteCount) {
    const GlyphFont& font = ShippedFont();
    struct Case {
        char32_t code;
        int advance;
        int glyphWidth;
    } cases[] = {
        {U'A', 8, 8},     {U' ', 8, 8},      {U'ｱ', 8, 8},    {U'ﾌ', 8, 8},    // one byte
        {U'あ', 16, 16},  {U'漢', 16, 16},   {U'Ａ', 16, 16}, {U'　', 16, 16},  // two bytes
        {U'♪', 16, 8},    {U'→', 16, 8},     {U'○', 16, 8},   {U'★', 16, 8},    // two bytes, narrow glyphs
        {U'※', 16, 8},    {U'×', 16, 8},     {U'〜', 16, 16},                   // JIS wave dash
    };
    for (const Case& c : cases) {
        const Glyph* g = font.find(c.code);
        ASSERT_NE(g, nullptr) << static_cast<uint32_t>(c.code);
        EXPECT_EQ(g->advance, c.advance) << static_cast<uint32_t>(c.code);
        EXPECT_EQ(g->width, c.glyphWidth) << static_cast<uint32_t>(c.code);
    }
    EXPECT_EQ(font.textWidth("コイン 12 "), 3 * 16 + 4 * 8);
    EXPECT_EQ(font.textWidth("ﾌﾚｰﾑﾚｰﾄ"), 7 * 8);
    EXPECT_EQ(font.advanceOf(0x1F600), 16);  // not in the font: a full cell
}

TEST(ShippedFont, NarrowGlyphsAreCentredInTheirSixteenPixelCell) {
    const GlyphFont& font = ShippedFont();
    Surface s(40, 16, kBack);
    const int end = font.draw(s, 0, 0, "♪A", kInk);
    EXPECT_EQ(end, 24);
    EXPECT_EQ(Picture(s, 4, 0, 8), GlyphPicture(*font.find(U'♪'), 8));
    for (int y = 0; y < 16; ++y) {
        for (int x : {0, 1, 2, 3, 12, 13, 14, 15}) EXPECT_EQ(s.at(x, y), kBack) << x << "," << y;
    }
    EXPECT_EQ(Picture(s, 16, 0, 8), GlyphPicture(*font.find(U'A'), 8));
}

TEST(ShippedFont, DrawingSetsOnlyGlyphPixels) {
    const GlyphFont& font = ShippedFont();
    Surface s(64, 20, kBack);
    font.draw(s, 3, 2, "字あA", kInk);
    int inked = 0;
    for (char32_t c : {U'字', U'あ', U'A'})
        for (auto row : font.find(c)->rows) inked += __builtin_popcount(row);
    int changed = 0;
    for (Pixel565 p : s.pixels()) {
        EXPECT_TRUE(p == kBack || p == kInk);
        changed += p == kInk;
    }
    EXPECT_EQ(changed, inked);
    EXPECT_EQ(Picture(s, 3, 2, 16), GlyphPicture(*font.find(U'字'), 16));
    EXPECT_EQ(Picture(s, 19, 2, 16), GlyphPicture(*font.find(U'あ'), 16));
    EXPECT_EQ(Picture(s, 35, 2, 8), GlyphPicture(*font.find(U'A'), 8));
}

TEST(ShippedFont, TextClipsAtTheSurfaceEdges) {
    const GlyphFont& font = ShippedFont();
    Surface reference(48, 16, kBack);
    font.draw(reference, 0, 0, "字字字", kInk);
    // Half off each edge: the visible part matches the reference, nothing else changes (ASan watches the rest).
    Surface s(20, 10, kBack);
    font.draw(s, -8, -6, "字字字", kInk);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) EXPECT_EQ(s.at(x, y), reference.at(x + 8, y + 6)) << x << "," << y;
    Surface far(20, 10, kBack);
    font.draw(far, INT_MAX - 4, 2, "字字", kInk);
    font.draw(far, INT_MIN, INT_MIN, "字字", kInk);
    font.draw(far, 0, 10, "字", kInk);
    for (Pixel565 p : far.pixels()) EXPECT_EQ(p, kBack);
}

TEST(ShippedFont, InvalidTextDrawsReplacementAndControlsNothing) {
    const GlyphFont& font = ShippedFont();
    EXPECT_EQ(font.textWidth("\xFF"), 16);      // invalid UTF-8: one replacement character
    EXPECT_EQ(font.textWidth("\xE3\x81"), 16);  // cut-off sequence
    Surface s(16, 16, kBack);
    font.draw(s, 0, 0, "\t\r", kInk);
    for (Pixel565 p : s.pixels()) EXPECT_EQ(p, kBack);
}

}  // namespace
}  // namespace hop4
