// Undo and redo put back exactly the cells an edit changed, in steps.
#include <gtest/gtest.h>

#include "edit_history.h"
#include "gridpen_test_documents.h"
#include "layer_commands.h"

namespace gridpen {
namespace {

using test::layerLines;
using test::makeDoc;
using Lines = std::vector<std::string>;

TEST(EditHistory, UndoAndRedoStepByStep) {
    MapData doc = makeDoc({"   T", " E   A"}, {"", "      B"});
    EditHistory history;

    ChangeLog stroke;  // one stroke that passes the same cell twice
    doc.put(kTerrain, 2, 5, U'R', &stroke);
    doc.put(kTerrain, 2, 5, U'L', &stroke);
    doc.put(kTerrain, 2, 6, U' ', &stroke);
    history.record(std::move(stroke));
    ChangeLog on;
    CopyTerrainWalls(doc, &on);
    history.record(std::move(on));
    history.record({});  // an edit that changed nothing is no step

    const Lines afterBoth = layerLines(doc, kBackground, 2);
    EXPECT_EQ(afterBoth, (Lines{"", ""}));  // the terrain blank under the step wall cleared it
    ASSERT_TRUE(history.undo(doc));
    EXPECT_EQ(layerLines(doc, kBackground, 2), (Lines{"", "      B"}));
    ASSERT_TRUE(history.undo(doc));
    EXPECT_EQ(layerLines(doc, kTerrain, 2), (Lines{"   T", " E   A"}));
    EXPECT_FALSE(history.undo(doc));

    ASSERT_TRUE(history.redo(doc));
    EXPECT_EQ(layerLines(doc, kTerrain, 2), (Lines{"   T", " E  L"}));
    ASSERT_TRUE(history.redo(doc));
    EXPECT_EQ(layerLines(doc, kBackground, 2), afterBoth);
    EXPECT_FALSE(history.redo(doc));

    // A new edit after an undo drops what could be redone.
    history.undo(doc);
    ChangeLog other;
    doc.put(kForeground, 3, 4, U'F', &other);
    history.record(std::move(other));
    EXPECT_FALSE(history.canRedo());
}

}  // namespace
}  // namespace gridpen
