// The scanning logic without windows: where the highlight moves, what a pass does with the flags,
// the mouse poll, the timer period, the large-type font rule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu_form.h"
#include "menu_scan.h"
#include "mouse_buttons.h"
#include "text_grid_layout.h"
#include "text_menu.h"

namespace {

// Items are given by their command words; the highlight stops at items that have one.
MenuScan scanOf(const std::vector<std::string>& words) {
    return MenuScan(static_cast<int32_t>(words.size()), static_cast<int32_t>(words.size()),
                    [words](int32_t k) { return !words[static_cast<size_t>(k - 1)].empty(); });
}

TEST(MenuScan, NextItemPassesOverItemsWithoutCommandWordAndNeverSpins) {
    struct Case {
        std::vector<std::string> words;
        int32_t from, expected;
    };
    const std::vector<Case> cases = {
        {{"*a", "*b", "*c"}, 1, 2},
        {{"*a", "*b", "*c"}, 3, 1},            // after the last comes item 1
        {{"", "", "*c", "", "*e", ""}, 1, 3},  // empty words passed over
        {{"", "", "*c", "", "*e", ""}, 5, 3},  // round the end
        {{"", "", "*c", "", "", ""}, 3, 3},    // the only item with a word stays highlighted
        {{"", "", "*c", "", "", ""}, 1, 3},
        {{"", "", "", "", "", ""}, 1, 1},  // no item with a word: the highlight stays
        {{"*a"}, 1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(scanOf(c.words).nextItem(c.from), c.expected) << "from " << c.from << " among " << c.words.size();
    }
}

TEST(MenuScan, APassChoosesBeforeMovingAndSoundsForBoth) {
    MenuScan scan = scanOf({"*a", "*b", "*c"});
    int sounds = 0;
    std::vector<std::pair<int32_t, int32_t>> moves;
    auto feedback = [&] { ++sounds; };
    auto moved = [&](int32_t from, int32_t to) { moves.emplace_back(from, to); };

    EXPECT_EQ(scan.highlighted(), 1);
    EXPECT_EQ(scan.act(feedback, moved), MenuScan::Outcome::Waiting);
    EXPECT_EQ(sounds, 0);

    scan.NextFlag = vb::True;
    EXPECT_EQ(scan.act(feedback, moved), MenuScan::Outcome::Moved);
    EXPECT_EQ(scan.NextFlag, vb::False);
    EXPECT_EQ(scan.highlighted(), 2);

    scan.NextFlag = vb::True;
    scan.ChooseFlag = vb::True;
    EXPECT_EQ(scan.act(feedback, moved), MenuScan::Outcome::Chosen);
    EXPECT_EQ(scan.highlighted(), 2);
    EXPECT_EQ(sounds, 2);
    EXPECT_EQ(moves, (std::vector<std::pair<int32_t, int32_t>>{{1, 2}}));
}

TEST(MenuScan, AMenuWithoutItemsCannotBeChosenFromAndDoesNotMove) {
    MenuScan none(0, 0, [](int32_t) { return true; });
    int sounds = 0;
    none.ChooseFlag = vb::True;
    none.NextFlag = vb::True;
    EXPECT_EQ(none.act([&] { ++sounds; }, [](int32_t, int32_t) {}), MenuScan::Outcome::Waiting);
    EXPECT_EQ(none.ChooseFlag, vb::False);  // the press is used up, not kept for later
    EXPECT_EQ(sounds, 0);

    // The picture menu always has six cells; with two items the highlighted cell 1 exists, cell 5 would not.
    MenuScan twoOfSix(6, 2, [](int32_t k) { return k == 5; });
    twoOfSix.NextFlag = vb::True;
    twoOfSix.act([] {}, [](int32_t, int32_t) {});
    ASSERT_EQ(twoOfSix.highlighted(), 5);
    twoOfSix.ChooseFlag = vb::True;
    EXPECT_EQ(twoOfSix.act([] {}, [](int32_t, int32_t) {}), MenuScan::Outcome::Waiting);
}

TEST(MouseBtnPoll, AHeldButtonGivesOneEdgeAndAShortClickIsNotLost) {
    MouseButtonRecord r;
    struct Step {
        bool left, right;
        bool leftEdge, rightEdge;
    };
    const std::vector<Step> steps = {
        {false, false, false, false}, {true, false, true, false},   {true, false, false, false},
        {true, true, false, true},    {false, false, false, false}, {true, false, true, false},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        M_mouseBT::MouseBtnPoll(r, steps[i].left, steps[i].right);
        EXPECT_EQ(r.LeftEdge == vb::True, steps[i].leftEdge) << "step " << i;
        EXPECT_EQ(r.RightEdge == vb::True, steps[i].rightEdge) << "step " << i;
        r.LeftEdge = r.RightEdge = vb::False;  // the screen takes the edges after every poll
    }
    // Edges are never cleared by the poll itself.
    M_mouseBT::MouseBtnPoll(r, false, false);
    M_mouseBT::MouseBtnPoll(r, false, true);
    M_mouseBT::MouseBtnPoll(r, false, false);
    EXPECT_EQ(r.RightEdge, vb::True);
}

TEST(Timer1, PeriodFromInterval1) {
    const std::vector<std::pair<int32_t, int>> cases = {{2000, 2000},
                                                        {1, 1},
                                                        {0, 0},
                                                        {-1, 0},
                                                        {-2147483647 - 1, 0},
                                                        {65535, 65535},
                                                        {65536, 65536},
                                                        {600000, 600000},
                                                        {2147483647, 2147483647}};
    for (auto [interval, period] : cases) EXPECT_EQ(MenuForm::timerPeriod(interval), period) << interval;
}

TEST(LargeTextFont, WholePartOfTheStatedProduct) {
    // 1024 pixels at 96 dpi are 15360 twips; labels of 50 units: 15360 × 0.001 × 5 × 4.6 = 353.28.
    EXPECT_EQ(text_grid_layout::largeFontPoints(15360, 50), 353);
    EXPECT_EQ(text_grid_layout::largeFontPoints(15360, 100.0 / 6), 117);  // 117.76
    EXPECT_EQ(text_grid_layout::largeFontPoints(100, 1), 0);
}

}  // namespace
