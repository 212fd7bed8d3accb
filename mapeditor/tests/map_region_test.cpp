// Region commands on small maps: copy, cut, paste and fill on one layer or all three, at the document's edges
// and past the map's width; columns and rows put in and taken out; each undone exactly by its change log; the
// clipboard text. Columns 1-3 of every line are the mark columns, map cells begin at column 4.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "edit_history.h"
#include "gridpen_test_documents.h"
#include "map_file.h"
#include "map_region.h"

namespace gridpen {
namespace {

using test::layerLines;
using test::makeDoc;
using Lines = std::vector<std::string>;

// A stage of three layers, each with its own letters, so a command that touches the wrong layer shows.
MapData smallStage() {
    return makeDoc({"   T", "   ABCD", "   EFGH", " E IJKL"}, {"   B", "   abcd", "   efgh", " E ijkl"},
                   {"   F", "   1234", "   5678", " E 90@#"});
}

struct Expected {
    Lines terrain, background, foreground;
};

void expectLayers(const MapData& doc, const Expected& e) {
    EXPECT_EQ(layerLines(doc, kTerrain, static_cast<int>(e.terrain.size())), e.terrain);
    EXPECT_EQ(layerLines(doc, kBackground, static_cast<int>(e.background.size())), e.background);
    EXPECT_EQ(layerLines(doc, kForeground, static_cast<int>(e.foreground.size())), e.foreground);
}

// Runs an edit with a change log, checks the result, then undoes it through the history and checks that the
// document is exactly what it was.
template <typename Edit>
void checkUndoableEdit(MapData doc, Edit edit, const Expected& after) {
    const MapData before = doc;
    ChangeLog log;
    edit(doc, log);
    expectLayers(doc, after);
    EditHistory history;
    history.record(std::move(log));
    ASSERT_TRUE(history.undo(doc));
    for (int layer = 1; layer <= kLayerCount; ++layer)
        for (int line = 1; line <= 5; ++line)
            EXPECT_EQ(doc.line(layer, line), before.line(layer, line)) << "layer " << layer << " line " << line;
    ASSERT_TRUE(history.redo(doc));
    expectLayers(doc, after);
}

TEST(RegionCommands, CutFillAndPasteOnOneLayerOrAllThree) {
    struct Case {
        const char* name;
        std::function<void(MapData&, ChangeLog&)> edit;
        Expected after;
    };
    const CellRect middle{2, 5, 3, 6};  // BC / FG in the terrain
    const std::vector<Case> cases = {
        {"cut on the background blanks only the background",
         [&](MapData& d, ChangeLog& l) { clearRegion(d, kBackground, middle, &l); },
         {{"   T", "   ABCD", "   EFGH"}, {"   B", "   a  d", "   e  h"}, {"   F", "   1234", "   5678"}}},
        {"cut on all three layers blanks the three",
         [&](MapData& d, ChangeLog& l) { clearRegion(d, kAllLayers, middle, &l); },
         {{"   T", "   A  D", "   E  H"}, {"   B", "   a  d", "   e  h"}, {"   F", "   1  4", "   5  8"}}},
        {"fill on the terrain with the palette letter",
         [&](MapData& d, ChangeLog& l) { fillRegion(d, kTerrain, middle, U'R', &l); },
         {{"   T", "   ARRD", "   ERRH"}, {"   B", "   abcd"}, {"   F", "   1234"}}},
        {"a block of one layer pasted into another layer",
         [&](MapData& d, ChangeLog& l) {
             const CellBlock block = copyRegion(d, kTerrain, middle);
             pasteBlock(d, kForeground, block, 3, 4, &l);
         },
         {{"   T", "   ABCD", "   EFGH"}, {"   B", "   abcd", "   efgh"}, {"   F", "   1234", "   BC78", " E FG@#"}}},
        {"a block of all three pasted lands in all three whatever layer is shown",
         [&](MapData& d, ChangeLog& l) {
             const CellBlock block = copyRegion(d, kAllLayers, CellRect{2, 4, 2, 5});
             pasteBlock(d, kForeground, block, 3, 6, &l);
         },
         {{"   T", "   ABCD", "   EFAB"}, {"   B", "   abcd", "   efab"}, {"   F", "   1234", "   5612"}}},
        {"a paste past the map's width widens the map",
         [&](MapData& d, ChangeLog& l) {
             const CellBlock block = copyRegion(d, kTerrain, middle);
             pasteBlock(d, kTerrain, block, 2, 9, &l);
         },
         {{"   T", "   ABCD BC", "   EFGH FG"}, {"   B", "   abcd"}, {"   F", "   1234"}}},
        {"mark columns can be cut like any cells (the end marks go with them)",
         [&](MapData& d, ChangeLog& l) {
             clearRegion(d, kTerrain, CellRect{4, 1, 4, 3}, &l);
         },
         {{"   T", "   ABCD", "   EFGH", "   IJKL"}, {"   B"}, {"   F"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        checkUndoableEdit(smallStage(), c.edit, c.after);
    }
}

TEST(RegionCommands, APasteAtTheDocumentsEdgesDropsWhatFallsOutside) {
    MapData doc;
    CellBlock block;
    block.width = 3;
    block.height = 2;
    block.layers = {{U"XYZ", U"UVW"}};
    ChangeLog log;
    EXPECT_EQ(pasteBlock(doc, kTerrain, block, kLineCount, kColumnCount - 1, &log), 4);
    EXPECT_EQ(doc.at(kTerrain, kLineCount, kColumnCount - 1), U'X');
    EXPECT_EQ(doc.at(kTerrain, kLineCount, kColumnCount), U'Y');
    EXPECT_EQ(log.size(), 2u);
}

TEST(RegionCommands, TheSpanOfTwoCornersIsCutToTheDocument) {
    EXPECT_EQ(spanOf(3, 9, 1, 4), (CellRect{1, 4, 3, 9}));
    EXPECT_EQ(spanOf(0, 0, 2, 2), (CellRect{1, 1, 2, 2}));
    EXPECT_EQ(spanOf(998, 999, 1200, 1500), (CellRect{998, 999, 999, 1000}));
    EXPECT_FALSE(spanOf(1000, 5, 1001, 6));
}

TEST(ClipboardText, BlocksGoThroughTheClipboardAndPlainTextReadsAsOneLayer) {
    const MapData doc = smallStage();
    for (int layers : {kTerrain, kAllLayers}) {
        const CellBlock block = copyRegion(doc, layers, CellRect{1, 2, 4, 7});
        const std::optional<CellBlock> back = blockFromText(blockText(block));
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, block);
    }
    // Text typed elsewhere: each line a row, padded to the longest; a line end of either kind.
    const std::optional<CellBlock> typed = blockFromText("AA\r\nA\nＡ草\n\n");
    ASSERT_TRUE(typed);
    EXPECT_FALSE(typed->allLayers);
    EXPECT_EQ(typed->layers, (std::vector<std::vector<std::u32string>>{{U"AA", U"A ", U"Ａ草"}}));
    for (const char* bad : {"", "\n\n", "gridpen cells 2 1 1\nA\n", "gridpen cells 1 3 2\nABC\n",
                            "gridpen cells 1 0 1\n\n", "gridpen cells 3 1 1\nA\nB\n", "\xff\xfe"}) {
        EXPECT_FALSE(blockFromText(bad)) << bad;
    }
}

TEST(ColumnsAndRows, PutInAndTakenOutKeepingTheLayersAligned) {
    struct Case {
        const char* name;
        std::function<void(MapData&, ChangeLog&)> edit;
        Expected after;
    };
    auto ok = [](bool done) { EXPECT_TRUE(done); };
    const std::vector<Case> cases = {
        {"two columns put in before column 5 move every layer's rows, not the headers",
         [&](MapData& d, ChangeLog& l) { ok(insertColumns(d, 5, 2, &l)); },
         {{"   T", "   A  BCD", "   E  FGH", " E I  JKL"},
          {"   B", "   a  bcd", "   e  fgh", " E i  jkl"},
          {"   F", "   1  234", "   5  678", " E 9  0@#"}}},
        {"one column taken out at column 4 pulls the rest left in every layer",
         [&](MapData& d, ChangeLog& l) { ok(deleteColumns(d, 4, 1, &l)); },
         {{"   T", "   BCD", "   FGH", " E JKL"},
          {"   B", "   bcd", "   fgh", " E jkl"},
          {"   F", "   234", "   678", " E 0@#"}}},
        {"columns taken out past the right end blank what was there",
         [&](MapData& d, ChangeLog& l) { ok(deleteColumns(d, 6, 50, &l)); },
         {{"   T", "   AB", "   EF", " E IJ"}, {"   B", "   ab"}, {"   F", "   12"}}},
        {"a row put in before line 3 of the background moves only the background, its end line with it",
         [&](MapData& d, ChangeLog& l) { ok(insertRows(d, kBackground, 3, 1, &l)); },
         {{"   T", "   ABCD", "   EFGH", " E IJKL"},
          {"   B", "   abcd", "", "   efgh", " E ijkl"},
          {"   F", "   1234", "   5678", " E 90@#"}}},
        {"a row taken out of the foreground pulls its end line up",
         [&](MapData& d, ChangeLog& l) { ok(deleteRows(d, kForeground, 2, 1, &l)); },
         {{"   T", "   ABCD"}, {"   B", "   abcd"}, {"   F", "   5678", " E 90@#", ""}}},
        {"two rows put in before line 3 of all three layers keep them aligned",
         [&](MapData& d, ChangeLog& l) { ok(insertRowsInAllLayers(d, 3, 2, &l)); },
         {{"   T", "   ABCD", "", "", "   EFGH", " E IJKL"},
          {"   B", "   abcd", "", "", "   efgh", " E ijkl"},
          {"   F", "   1234", "", "", "   5678", " E 90@#"}}},
        {"a row taken out of all three layers",
         [&](MapData& d, ChangeLog& l) { ok(deleteRowsInAllLayers(d, 3, 1, &l)); },
         {{"   T", "   ABCD", " E IJKL", ""}, {"   B", "   abcd", " E ijkl", ""}, {"   F", "   1234", " E 90@#", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        checkUndoableEdit(smallStage(), c.edit, c.after);
    }
}

TEST(ColumnsAndRows, NothingIsPushedOffTheDocumentOrOutOfTheMarkColumns) {
    MapData doc = smallStage();
    doc.put(kForeground, 5, kColumnCount - 1, U'Z');
    const MapData before = doc;
    std::string why;
    ChangeLog log;
    EXPECT_FALSE(insertColumns(doc, 5, 2, &log, &why));
    EXPECT_NE(why.find("1000"), std::string::npos) << why;
    EXPECT_TRUE(insertColumns(doc, 5, 1, &log, &why));  // one column still fits
    doc = before;
    log.clear();
    for (int column : {1, 3, 1001}) {
        EXPECT_FALSE(insertColumns(doc, column, 1, &log, &why)) << column;
        EXPECT_FALSE(deleteColumns(doc, column, 1, &log, &why)) << column;
    }
    doc.put(kTerrain, kLineCount, 4, U'A');
    EXPECT_FALSE(insertRows(doc, kTerrain, 2, 1, &log, &why));
    EXPECT_NE(why.find("999"), std::string::npos) << why;
    EXPECT_TRUE(insertRows(doc, kBackground, 2, 1, &log, &why));  // the other layers have room
    EXPECT_FALSE(insertRows(doc, kTerrain, 1, 1, &log, &why));    // the header never moves
    EXPECT_FALSE(deleteRows(doc, kTerrain, 1, 1, &log, &why));
    // In all three layers: refused when one layer has no room, the others taken back with it.
    const MapData full = doc;
    log.clear();
    EXPECT_FALSE(insertRowsInAllLayers(doc, 2, 1, &log, &why));
    EXPECT_NE(why.find("999"), std::string::npos) << why;
    EXPECT_TRUE(log.empty());
    for (int layer = 1; layer <= kLayerCount; ++layer)
        for (int line = 1; line <= 8; ++line) EXPECT_EQ(doc.line(layer, line), full.line(layer, line)) << line;
}

TEST(ColumnsAndRows, AStageWithColumnsPutInIsWrittenAndReadBackAligned) {
    TempFolder dir;
    MapData doc = smallStage();
    ASSERT_TRUE(insertColumns(doc, 6, 3, nullptr));
    const std::string path = dir.path() + "/map.txt";
    ASSERT_TRUE(MapWrite(doc, path).ok);
    MapData back;
    ASSERT_TRUE(MapRead(back, path).ok);
    // The end lines stay where they were, the cells moved together (letters come back in upper case).
    for (int layer = 1; layer <= kLayerCount; ++layer) EXPECT_TRUE(isEndLine(back, layer, 4)) << layer;
    expectLayers(back, {{"   T", "   AB   CD"}, {"   B", "   AB   CD"}, {"   F", "   12   34"}});
}

}  // namespace
}  // namespace gridpen
