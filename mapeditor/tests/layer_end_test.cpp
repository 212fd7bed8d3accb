// Cells written below a layer's end line: the end mark follows the edit down (as one step with it, written and
// read back), or the edit is refused when another mark is in the way.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "edit_history.h"
#include "gridpen_test_documents.h"
#include "layer_end.h"
#include "map_file.h"
#include "same_file.h"

namespace gridpen {
namespace {

using test::layerLines;
using test::makeDoc;
using Lines = std::vector<std::string>;

// Terrain and background end at line 4, the foreground at line 3.
MapData threeLayers() {
    return makeDoc({"   T", "    A", " A  A", " E  A"}, {"   B", "", "", " E C"}, {"   F", "", " E F"});
}

TEST(LayerEnd, TheEndLineIsTheFirstLineMarkedE) {
    const MapData doc = threeLayers();
    EXPECT_EQ(layerEndLine(doc, kTerrain), 4);
    EXPECT_EQ(layerEndLine(doc, kForeground), 3);
    EXPECT_EQ(layerEndLine(MapData(), kTerrain), 0);
}

TEST(LayerEnd, TheEndMarkFollowsCellsWrittenBelowItAndIsSavedWithThem) {
    struct Case {
        const char* name;
        std::vector<CellChange> edit;  // (layer, line, column, -, after)
        Lines foregroundAfter;         // lines 1..7 of the foreground
    };
    const Case cases[] = {
        {"a coin two lines below the end",
         {{kForeground, 5, 6, U' ', U'F'}},
         {"   F", "", "   F", "", " E   F", "", ""}},
        {"a stroke over several lines: the lowest one ends the layer",
         {{kForeground, 6, 5, U' ', U'F'}, {kForeground, 4, 5, U' ', U'F'}},
         {"   F", "", "   F", "    F", "", " E  F", ""}},
        {"a blank below the end changes nothing",
         {{kForeground, 5, 6, U' ', U' '}},
         {"   F", "", " E F", "", "", "", ""}},
        {"an end mark painted lower is the end; the old one goes",
         {{kForeground, 5, 2, U' ', U'E'}},
         {"   F", "", "   F", "", " E", "", ""}},
        {"cells above the end leave it",
         {{kForeground, 2, 8, U' ', U'F'}},
         {"   F", "       F", " E F", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MapData doc = threeLayers();
        ChangeLog changes;
        for (const CellChange& cell : c.edit) doc.put(cell.layer, cell.line, cell.column, cell.after, &changes);
        ASSERT_TRUE(moveEndMarksBelowEdits(doc, changes).ok());
        EXPECT_EQ(layerLines(doc, kForeground, 7), c.foregroundAfter);
        EXPECT_EQ(layerEndLine(doc, kTerrain), 4);  // the other layers keep theirs

        // What the grid shows is what the file holds.
        TempFolder dir;
        ASSERT_TRUE(MapWrite(doc, dir.file("map.txt")).ok);
        MapData read;
        ASSERT_TRUE(MapRead(read, dir.file("map.txt")).ok);
        EXPECT_EQ(layerLines(read, kForeground, 7), c.foregroundAfter);

        // One step of undo takes the cells and the mark's move back together.
        EditHistory history;
        history.record(changes);
        ASSERT_EQ(history.canUndo(), !changes.empty());
        if (!changes.empty()) {
            history.undo(doc);
            EXPECT_EQ(layerLines(doc, kForeground, 7), layerLines(threeLayers(), kForeground, 7));
        }
    }
}

TEST(LayerEnd, AnotherMarkWhereTheEndWouldGoRefusesTheEdit) {
    MapData doc = threeLayers();
    doc.put(kTerrain, 6, 2, U'A');  // a start mark left below the terrain's end
    ChangeLog changes;
    doc.put(kTerrain, 6, 9, U'R', &changes);
    const Outcome moved = moveEndMarksBelowEdits(doc, changes);
    ASSERT_FALSE(moved.ok());
    EXPECT_NE(moved.reason().find("地形の 6 行目"), std::string::npos) << moved.reason();
    EXPECT_EQ(layerEndLine(doc, kTerrain), 4);  // nothing moved
    takeBack(doc, changes);
    EXPECT_EQ(doc.at(kTerrain, 6, 9), U' ');
}

TEST(SameFile, NamesOfOneFileThroughLinksAndDots) {
    TempFolder dir;
    writeBytes(dir.file("NewFile.TXT"), "x");
    writeBytes(dir.file("other.txt"), "x");
    std::filesystem::create_symlink(dir.file("NewFile.TXT"), dir.file("link.txt"));
    std::filesystem::create_directory(dir.file("sub"));
    EXPECT_TRUE(isSameFile(dir.file("NewFile.TXT"), dir.file("link.txt")));
    EXPECT_TRUE(isSameFile(dir.file("NewFile.TXT"), dir.file("sub/../NewFile.TXT")));
    EXPECT_FALSE(isSameFile(dir.file("NewFile.TXT"), dir.file("other.txt")));
    EXPECT_FALSE(isSameFile(dir.file("NewFile.TXT"), dir.file("missing.txt")));
    EXPECT_FALSE(isSameFile("", dir.file("NewFile.TXT")));
}

}  // namespace
}  // namespace gridpen
