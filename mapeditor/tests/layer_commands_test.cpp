// "on" and the automatic fill on small maps. Columns 1-3 of every line are the mark columns; the
// foreground header sets the width W (UsedWidth) where a case needs a particular one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gridpen_test_documents.h"
#include "layer_commands.h"

namespace gridpen {
namespace {

using test::layerLines;
using test::makeDoc;
using Lines = std::vector<std::string>;

struct FillCase {
    const char* name;
    Lines terrain, background, foreground;
    Lines terrainAfter, backgroundAfter;
};

void checkFill(const FillCase& c) {
    SCOPED_TRACE(c.name);
    MapData doc = makeDoc(c.terrain, c.background, c.foreground);
    AutoFill(doc);
    EXPECT_EQ(layerLines(doc, kTerrain, static_cast<int>(c.terrainAfter.size())), c.terrainAfter);
    EXPECT_EQ(layerLines(doc, kBackground, static_cast<int>(c.backgroundAfter.size())), c.backgroundAfter);
}

const std::string kWidth20 = "   ................X";  // a foreground header 20 columns wide

TEST(AutoFill, GroundOnTopOfWalls) {
    const std::vector<FillCase> cases = {
        {"a wall three high gets ground on its top row only",
         {},
         {"", "", "     AAA", "     AAA", "     AAA"},
         {kWidth20},
         {"", "", "     CCC", "     AAA", "     AAA"},
         {"", "     DDD", "     CCC", "     AAA", "     AAA"}},
        {"a wall under hand-painted ground stays a wall; under a step wall, grass or blank it becomes ground",
         {},
         {"", "     CBD ", "     AAAA"},
         {kWidth20},
         {"", "     CB", "     ACCC"},
         {"", "     CBDD", "     ACCC"}},
        {"lower-case letters count as other letters",
         {},
         {"", "     a", "     A"},
         {kWidth20},
         {"", "", "     C"},
         {"", "     a", "     C"}},
    };
    for (const FillCase& c : cases) checkFill(c);
}

TEST(AutoFill, SlopesAndGrassOnGround) {
    const std::vector<FillCase> cases = {
        {"a step: slope up before it, slope down after it, grass elsewhere",
         {},
         {"", "", "       AA", "     AAAAAA"},
         {kWidth20},
         {"", "", "       CC", "     CCAACC"},
         {"", "       DD", "     DECCFD", "     CCAACC"}},
        {"walls on both sides give the rising slope",
         {},
         {"", "      A A", "     AAAAA"},
         {kWidth20},
         {"", "      C C", "     CACAC"},
         {"", "     ECECF", "     CACAC"}},
        {"column 4 and column W are never changed; pass 3 reaches column W",
         {},
         {"", "", "   CAAAAAC"},
         {"   .....X"},  // W = 10 (the background line is the longest)
         {"", "", "    CCCCCC"},
         {"", "    DDDDD", "   CCCCCCC"}},
    };
    for (const FillCase& c : cases) checkFill(c);
}

TEST(AutoFill, BackgroundIntoTerrain) {
    const std::vector<FillCase> cases = {
        {"terrain walls and blanks take the background's walls, step walls, ground and blanks",
         {"", "     A A A", "     A    "},
         {"", "        BC", "     X"},
         {kWidth20},
         {"", "        BC", "     A"},
         {}},
        {"turn marks, goal digits and lower-case letters survive",
         {"", "     LR9a"},
         {"", "     AAAA"},
         {kWidth20},
         {"", "     LR9a"},
         {}},
        {"terrain walls over grass, slopes and arrows stay",
         {"", "     AAAAAA"},
         {"", "     DEFGHI"},
         {kWidth20},
         {"", "     AAAAAA"},
         {}},
        {"the terrain header takes part from column 5 on",
         {"   T A"},
         {"   xCBZ"},
         {kWidth20},
         {"   TCB"},
         {}},
    };
    for (const FillCase& c : cases) checkFill(c);
}

TEST(AutoFill, EveryPassStopsAtTheTerrainEndLine) {
    // The terrain ends at line 3: background walls below it keep their letters, terrain below stays.
    checkFill({"background longer than terrain",
               {"", "", " E ", "", "      A"},
               {"", "     A", "", "", "     A"},
               {kWidth20},
               {"", "     C", " E", "", "      A"},
               {"", "     C", "", "", "     A"}});
    // A terrain header with the end mark stops pass 3 after line 1, but passes 1 and 2 start at line 2.
    checkFill({"end mark on the header",
               {" E ", "      ", "     A"},
               {"", "     A", "     A"},
               {kWidth20},
               {" E", "", "     A"},
               {"", "     C", "     A"}});
}

TEST(AutoFill, SecondPressChangesNothing) {
    MapData doc = makeDoc({"   T", " A   R  A", "", "", " E"},
                          {"   X", "", "     AA   A", "  A AAAAAAAAA", "  AAAAAAAAAAAA", " E AAAAAAAAAAAA"},
                          {kWidth20});
    AutoFill(doc);
    ChangeLog changes;
    AutoFill(doc, &changes);
    EXPECT_TRUE(changes.empty());
}

TEST(OnCopy, TerrainWallsAndBlanksGoToTheBackground) {
    // Terrain ends at line 3; the header takes part; column 4 on, up to W; marks and lines below stay.
    MapData doc = makeDoc({"   TITLE A", "XX A  L 1 ", " E A     A"},
                          {"   SUBTITLE LONGER", "YYBBBBBBBBBBB", "ZZCCCCCCCCCCC", "QQCCCCCCCCCCC"});
    ChangeLog changes;
    CopyTerrainWalls(doc, &changes);
    EXPECT_EQ(layerLines(doc, kBackground, 4), (Lines{"   SUBTI A", "YYBA  B B", "ZZCA     A", "QQCCCCCCCCCCC"}));
    EXPECT_EQ(layerLines(doc, kTerrain, 3), (Lines{"   TITLE A", "XX A  L 1", " E A     A"}));
    EXPECT_FALSE(changes.empty());
}

}  // namespace
}  // namespace gridpen
