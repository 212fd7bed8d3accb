// The rule both the game and the map editor draw cells by: letters of each layer to sheet rectangles, the
// foreground's animation rows and the hero's pictures.
#include "cell_pictures.h"

#include <gtest/gtest.h>

#include <string>

namespace hop4::pictures {
namespace {

struct Case {
    Layer layer;
    char32_t letter;
    int rowTop;
    CellPicture expected;
};

std::string Describe(const Case& c) {
    return "layer " + std::to_string(static_cast<int>(c.layer)) + " letter U+" + std::to_string(c.letter) + " row " +
           std::to_string(c.rowTop);
}

constexpr CellPicture Tile(int n) { return CellPicture{Sheet::Tile, SheetRect{32 * n, 0, 32 * n + 32, 32}, false}; }
constexpr CellPicture Front(int n, int top) {
    return CellPicture{Sheet::Front, SheetRect{32 * n, top, 32 * n + 32, top + 32}, true};
}
constexpr CellPicture Nothing{};

TEST(CellPictures, EachLetterOfEachLayerNamesItsSheetRectangle) {
    const Case cases[] = {
        // Terrain cells act in play but are never drawn.
        {Layer::Terrain, U'A', 0, Nothing},
        {Layer::Terrain, U'1', 0, Nothing},
        {Layer::Terrain, U' ', 0, Nothing},
        // Background: every cell is drawn, blank and unknown letters as picture 0.
        {Layer::Back, U' ', 0, Tile(0)},
        {Layer::Back, U'A', 0, Tile(1)},
        {Layer::Back, U'C', 0, Tile(3)},
        {Layer::Back, U'I', 0, Tile(9)},
        {Layer::Back, U'J', 0, Tile(0)},
        {Layer::Back, U'8', 0, Tile(0)},
        {Layer::Back, U'e', 0, Tile(5)},   // lower case as upper case
        {Layer::Back, U'Ｅ', 0, Tile(0)},  // a full-width letter is no picture letter
        {Layer::Back, U'C', 66, Tile(3)},  // the animation row is the foreground's only
        // Foreground: A..N, in the animation row asked for; blank and others draw nothing.
        {Layer::Front, U' ', 0, Nothing},
        {Layer::Front, U'A', 0, Front(1, 0)},
        {Layer::Front, U'F', 33, Front(6, 33)},
        {Layer::Front, U'I', 66, Front(9, 66)},
        {Layer::Front, U'N', 0, Front(14, 0)},  // beyond a 320-pixel sheet: the copy then draws nothing
        {Layer::Front, U'f', 0, Front(6, 0)},
        {Layer::Front, U'O', 0, Nothing},
        {Layer::Front, U'字', 0, Nothing},
    };
    for (const Case& c : cases) EXPECT_EQ(CellPictureOf(c.layer, c.letter, c.rowTop), c.expected) << Describe(c);
}

TEST(CellPictures, TheForegroundAnimatesThroughThreeRowsAndBackToTheMiddle) {
    const int rows[] = {0, 0, 33, 33, 66, 66, 33, 33};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(FrontRowTop(i * 0.5), rows[i]) << i * 0.5;
}

TEST(CellPictures, TheHeroFacesRightFromTheLeftColumnAndLeftFromTheRightOne) {
    EXPECT_EQ(HeroPictureOf(0, true), (CellPicture{Sheet::Hero, SheetRect{0, 0, 32, 32}, true}));
    EXPECT_EQ(HeroPictureOf(9, false), (CellPicture{Sheet::Hero, SheetRect{33, 297, 65, 329}, true}));
}

}  // namespace
}  // namespace hop4::pictures
