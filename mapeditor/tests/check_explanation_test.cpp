// What the map shows around the place a check found, on small maps: each cause with its cell.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "check_explanation.h"
#include "gridpen_test_documents.h"

namespace gridpen {
namespace {

using Cause = CheckFinding::Cause;

// 14 rows of 40 map cells (the terrain's end line is line 15), ground from row 12 down; `draw` changes the cells
// ([row - 1][col - 1]) of the terrain and the background.
MapData stage(const std::function<void(std::vector<std::string>& terrain, std::vector<std::string>& back)>& draw) {
    std::vector<std::string> terrain(14, std::string(40, ' ')), back(14, std::string(40, ' '));
    for (int r = 11; r < 14; ++r) back[r] = std::string(40, 'C');
    draw(terrain, back);
    std::vector<std::string> t{"   "}, b{"   "};
    for (int r = 0; r < 14; ++r) {
        t.push_back((r == 13 ? " E " : "   ") + terrain[r]);
        b.push_back((r == 13 ? " E " : "   ") + back[r]);
    }
    return test::makeDoc(t, b, {"   ", " E "});
}

TEST(CheckExplanation, HowFarPlayLetsTheHeroGo) {
    const HeroReach reach = heroReach(stage([](auto&, auto&) {}));
    EXPECT_EQ(reach.mapCols, 40);
    EXPECT_EQ(reach.lastCol, 33);  // the game stops scrolling 7 columns before the end
    EXPECT_EQ(reach.lastRow, 12);  // 14 rows, kept 2 above the bottom one
}

TEST(CheckExplanation, EachCauseWithItsCell) {
    struct Case {
        const char* name;
        std::function<void(std::vector<std::string>&, std::vector<std::string>&)> draw;
        int col, row;  // the place found
        std::vector<CheckFinding> findings;
    };
    auto same = [](const CheckFinding& a, const CheckFinding& b) {
        return a.cause == b.cause && a.col == b.col && a.row == b.row && a.size == b.size;
    };
    const Case cases[] = {
        {"open ground shows nothing", [](auto&, auto&) {}, 20, 11, {}},
        {"at the scroll limit, a goal column beyond it",
         [](auto& t, auto&) {
             for (int r = 0; r < 11; ++r) t[r][37] = '1';
         },
         33,
         11,
         {{Cause::MapEnd, 33, 11, 7}, {Cause::GoalOutOfReach, 38, 1, 5}}},
        {"a goal passed: the rightmost one at or before the place",
         [](auto& t, auto&) {
             t[2][9] = '1';
             t[3][14] = '2';
             t[3][25] = '3';
         },
         20,
         11,
         {{Cause::GoalPassed, 15, 4, 0}}},
        {"a wall ahead at the hero's height",
         [](auto&, auto& b) {
             for (int r = 3; r < 11; ++r) b[r][20] = 'A';
         },
         20,
         11,
         {{Cause::Wall, 21, 11, 8}}},
        {"a wall ahead one cell further, at the head's height",
         [](auto&, auto& b) {
             for (int r = 2; r < 10; ++r) b[r][21] = 'A';
         },
         20,
         11,
         {{Cause::Wall, 22, 10, 8}}},
        {"walls on both sides: a pit as deep as its lower side",
         [](auto&, auto& b) {
             for (int r = 6; r < 11; ++r) b[r][20] = 'A';
             for (int r = 4; r < 11; ++r) b[r][16] = 'A';
         },
         20,
         11,
         {{Cause::Pit, 20, 11, 5}}},
        {"the map's bottom", [](auto&, auto&) {}, 20, 12, {{Cause::MapBottom, 20, 12, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<CheckFinding> found = explainPlace(stage(c.draw), c.col, c.row);
        ASSERT_EQ(found.size(), c.findings.size());
        for (std::size_t i = 0; i < found.size(); ++i) {
            EXPECT_TRUE(same(found[i], c.findings[i]))
                << i << ": cause " << static_cast<int>(found[i].cause) << " at " << found[i].col << "," << found[i].row
                << " size " << found[i].size;
            // Every answer names its cell.
            const std::string cell = "マス " + std::to_string(found[i].col) + "," + std::to_string(found[i].row);
            EXPECT_NE(findingText(found[i]).find(cell), std::string::npos) << findingText(found[i]);
        }
    }
}

}  // namespace
}  // namespace gridpen
