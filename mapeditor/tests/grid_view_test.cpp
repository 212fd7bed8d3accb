// What the grid shows: tints from the terrain, captions, scroll ranges, the painting caption.
#include <gtest/gtest.h>

#include "grid_view.h"
#include "test_files.h"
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

TEST(GridView, PaintCaptionWritesSignedNumbers) {
    EXPECT_EQ(paintCaption(45, 9, 3, 7), "# 45#  X: 5  Y: 1  09:03:07");
    EXPECT_EQ(paintCaption(0, 23, 59, 59), "# 0#  X: 0  Y: 0  23:59:59");
}

TEST(GridView, PalettesStartWithBlank) {
    for (int layer = 1; layer <= 3; ++layer) EXPECT_EQ(palette(layer).front(), "  空白");
    EXPECT_EQ(palette(kTerrain).size(), 5u);
    EXPECT_EQ(palette(kBackground).back(), "I ↑");
    EXPECT_EQ(palette(kForeground)[5], "E ｴﾚﾍﾞｰﾀ");
}

}  // namespace
}  // namespace gridpen
