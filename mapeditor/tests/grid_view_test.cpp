// What the grid shows: tints from the terrain, captions, scroll ranges, the painting caption.
#include <gtest/gtest.h>

#include "grid_view.h"
#include "gridpen_test_documents.h"
#include "utf8.h"

namespace gridpen {
namespace {

using test::makeDoc;

TEST(GridView, TintsComeFromTheTerrain) {
    const MapData doc = makeDoc({"   T", " A ABC5678  ", "   ABC1   9", " a       AA"});
    struct Case {
        int layer, line, column;
        CellTint tint;
    };
    const Case cases[] = {
        {kTerrain, 2, 11, CellTint::Red},          // start cell: column 11 of the line marked "A"
        {kTerrain, 4, 11, CellTint::ButtonFace},   // a lower-case mark is no start mark
        {kTerrain, 3, 7, CellTint::Blue},          // goal digit
        {kTerrain, 3, 11, CellTint::Blue},
        {kTerrain, 2, 4, CellTint::ButtonFace},    // terrain walls are not tinted in their own view
        {kBackground, 2, 4, CellTint::Red},        // ... but show through in the other two
        {kForeground, 2, 5, CellTint::DarkRed},
        {kBackground, 2, 6, CellTint::BrightRed},
        {kBackground, 2, 7, CellTint::ButtonFace},
        {kBackground, 1000, 4, CellTint::ButtonFace},  // outside the document
    };
    for (const Case& c : cases) EXPECT_EQ(cellTint(doc, c.layer, c.line, c.column), c.tint) << c.layer << ":" << c.line << ":" << c.column;
}

TEST(GridView, CaptionsAreEmptyOutsideTheDocument) {
    MapData doc;
    doc.put(kForeground, 999, 1000, U'雪');
    EXPECT_EQ(cellCaption(doc, kForeground, 999, 1000), U"雪");
    EXPECT_EQ(cellCaption(doc, kForeground, 1000, 1), U"");
    EXPECT_EQ(cellCaption(doc, kForeground, 1, 1001), U"");
    const CellPosition p = cellPosition(45, 990, 995);  // row 1, column 5 of the grid
    EXPECT_EQ(p.line, 996);
    EXPECT_EQ(p.column, 995);
}

TEST(GridView, ScrollRangesFollowTheEndLinesOfAllLayers) {
    // Widths of lines after an end line do not count; the last layer with an end line gives the last line.
    const MapData doc = makeDoc({"   T", " E AAAAA", "   BEYOND THE END LINE"}, {"   X", "", " E CCCCCCCCCC"},
                                {"   F", "   NO END"});
    const ScrollRanges r = scrollRanges(doc);
    EXPECT_EQ(r.lastLine, 3);
    EXPECT_EQ(r.width, 13);
    EXPECT_EQ(scrollRanges(MapData{}).lastLine, 999);
}

TEST(GridView, CellsAreNamedInTheNumberingOfTheCheckAndTheGame) {
    // Document column 4 of line 2 is the game's cell 1,1; --start and the check's answers count the same way.
    EXPECT_EQ(cellPlaceText(2, 4), "マス 1,1");
    const CellPosition back = documentCellOfGameCell(35, 12);
    EXPECT_EQ(cellPlaceText(back.line, back.column), "マス 35,12");
    EXPECT_EQ(cellPlaceText(1, 9), "見出しの行");
    EXPECT_EQ(cellPlaceText(7, 2), "印の列（行 6）");
    EXPECT_EQ(cellPlaceText(1000, 4), "");
}

TEST(GridView, EveryPaletteLetterSaysWhatItDoesInPlay) {
    for (int layer = 1; layer <= 3; ++layer) {
        for (const std::string& entry : palette(layer)) {
            const char32_t letter = static_cast<unsigned char>(entry[0]);
            EXPECT_FALSE(letterMeaning(layer, letter).empty()) << layer << " " << entry;
            EXPECT_EQ(letterMeaning(layer, letter).find("遊びには効かない文字"), std::string::npos) << entry;
        }
    }
    EXPECT_NE(letterMeaning(kForeground, U'H').find("S アイテム"), std::string::npos);
    EXPECT_NE(letterMeaning(kTerrain, U'7').find("ゴール"), std::string::npos);
}

TEST(GridView, PalettesStartWithBlank) {
    for (int layer = 1; layer <= 3; ++layer) EXPECT_EQ(palette(layer).front(), "  空白");
    EXPECT_EQ(palette(kTerrain).size(), 5u);
    EXPECT_EQ(palette(kBackground).back(), "I ↑");
    EXPECT_EQ(palette(kForeground)[5], "E ｴﾚﾍﾞｰﾀ");
}

}  // namespace
}  // namespace gridpen
