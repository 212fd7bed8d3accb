// Switch access without windows: when a press counts under an acceptance time and a pause after the menu
// appears, and where row-column scanning takes the highlight.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "menu_scan.h"
#include "screen_look.h"
#include "switch_timing.h"
#include "text_menu.h"

namespace {

using Switch = SwitchTiming::Switch;

// One poll of the choose switch: the time, held now, a press began since the last poll; whether it counts.
struct Poll {
    int64_t t;
    bool down, pressed;
    bool counts;
};

TEST(SwitchTiming, APressCountsOnceHeldLongEnoughAndNeverDuringThePause) {
    struct Case {
        const char* name;
        int32_t accept, pause;
        std::vector<Poll> polls;  // the menu appears at time 0
    };
    const std::vector<Case> cases = {
        {"plain: a press counts as it goes down, once",
         0,
         0,
         {{0, false, false, false},
          {10, true, true, true},
          {20, true, false, false},
          {30, false, false, false},
          {40, true, true, true}}},
        {"plain: a click between two polls counts", 0, 0, {{10, false, true, true}, {20, false, false, false}}},
        {"a short press never counts",
         300,
         0,
         {{10, true, true, false}, {100, true, false, false}, {200, false, false, false}, {400, false, false, false}}},
        {"a held press counts once, at the acceptance time",
         300,
         0,
         {{10, true, true, false},
          {300, true, false, false},
          {310, true, false, true},
          {320, true, false, false},
          {2000, true, false, false},
          {2010, false, false, false}}},
        {"a click between polls is too short for an acceptance time", 300, 0, {{10, false, true, false}}},
        {"a new hold after letting go counts again",
         100,
         0,
         {{0, true, true, false},
          {100, true, false, true},
          {110, false, false, false},
          {120, true, true, false},
          {220, true, false, true}}},
        {"presses in the pause are ignored, a press after it counts",
         0,
         1000,
         {{0, false, false, false},
          {500, true, true, false},
          {600, false, false, false},
          {999, false, true, false},
          {1000, true, true, true}}},
        {"a press begun in the pause never counts, however long it is held",
         200,
         1000,
         {{900, true, true, false},
          {1000, true, false, false},
          {1300, true, false, false},
          {5000, true, false, false},
          {5010, false, false, false},
          {5020, true, true, false},
          {5220, true, false, true}}},
        {"a button already held when the menu appears waits for the pause",
         0,
         500,
         {{0, true, false, false}, {600, true, false, false}, {700, false, false, false}, {800, true, true, true}}},
    };
    for (const Case& c : cases) {
        SwitchTiming timing(c.accept, c.pause);
        timing.start(0);
        for (const Poll& p : c.polls) {
            EXPECT_EQ(timing.poll(Switch::Choose, p.down, p.pressed, p.t), p.counts) << c.name << ", at " << p.t;
        }
    }
}

TEST(SwitchTiming, TheHoldFillsUpAndThePauseRunsOut) {
    SwitchTiming timing(400, 1000);
    EXPECT_TRUE(timing.active());
    EXPECT_FALSE(SwitchTiming(0, 0).active());
    EXPECT_FALSE(SwitchTiming(-5, -1).active());  // negative values are off as 0 is

    timing.start(5000);
    EXPECT_DOUBLE_EQ(timing.pauseLeft(5000), 1.0);
    EXPECT_DOUBLE_EQ(timing.pauseLeft(5750), 0.25);
    EXPECT_FALSE(timing.listening(5999));
    EXPECT_TRUE(timing.listening(6000));
    EXPECT_DOUBLE_EQ(timing.pauseLeft(6000), 0.0);

    EXPECT_FALSE(timing.poll(Switch::Next, true, true, 6000));
    EXPECT_TRUE(timing.holding(Switch::Next));
    EXPECT_FALSE(timing.holding(Switch::Choose));  // the two switches are apart
    EXPECT_DOUBLE_EQ(timing.holdFraction(Switch::Next, 6100), 0.25);
    EXPECT_EQ(timing.holdLeft(Switch::Next, 6100), 300);
    EXPECT_EQ(timing.holdLeft(Switch::Next, 6450), 0);
    EXPECT_EQ(timing.holdLeft(Switch::Choose, 6100), -1);
    EXPECT_TRUE(timing.poll(Switch::Next, true, false, 6400));
    EXPECT_FALSE(timing.holding(Switch::Next));  // counted: nothing fills any more
    EXPECT_DOUBLE_EQ(timing.holdFraction(Switch::Next, 6500), 0.0);

    // Shown again: a new pause, no press carried over.
    timing.start(10000);
    EXPECT_FALSE(timing.holding(Switch::Next));
    EXPECT_FALSE(timing.poll(Switch::Next, true, false, 10000));
    EXPECT_FALSE(timing.holding(Switch::Next));  // begun in the pause: it never fills
}

// A grid of `columns` × `rows` items, every item with a command word except those in `empty`.
MenuScan rowScan(int32_t columns, int32_t rows, std::vector<int32_t> empty = {}) {
    MenuScan scan(columns * rows, columns * rows,
                  [empty](int32_t k) { return std::find(empty.begin(), empty.end(), k) == empty.end(); });
    scan.scanByRows(columns);
    return scan;
}

// What the screen shows after each step: "r3" the whole of row 3 (its first item), "12" item 12.
std::string shown(const MenuScan& scan, int32_t columns) {
    const MenuScan::Highlight h = scan.highlight();
    return h.row ? "r" + std::to_string((h.first - 1) / columns + 1) : std::to_string(h.first);
}

// Steps: 'n' moves on (button or timer), 'c' chooses.
std::vector<std::string> walk(MenuScan& scan, int32_t columns, const std::string& steps, int& chosen) {
    std::vector<std::string> seen = {shown(scan, columns)};
    chosen = 0;
    for (char step : steps) {
        (step == 'c' ? scan.ChooseFlag : scan.NextFlag) = vb::True;
        if (scan.act([] {}, [](int32_t, int32_t) {}) == MenuScan::Outcome::Chosen) chosen = scan.highlighted();
        seen.push_back(shown(scan, columns));
    }
    return seen;
}

TEST(RowScanning, RowsThenTheItemsOfTheChosenRow) {
    struct Case {
        const char* name;
        int32_t columns, rows;
        std::vector<int32_t> empty;
        std::string steps;
        std::vector<std::string> seen;
        int32_t chosen;
    };
    const std::vector<Case> cases = {
        {"item 24 of 6 x 4 in 4 + 6 steps",
         6,
         4,
         {},
         "nnncnnnnnc",
         {"r1", "r2", "r3", "r4", "19", "20", "21", "22", "23", "24", "24"},
         24},
        {"the rows go round", 3, 2, {}, "nnc", {"r1", "r2", "r1", "1"}, 0},
        {"two rounds of the row without a choice go back to the next row",
         3,
         3,
         {},
         "ncnnnnnn",
         {"r1", "r2", "4", "5", "6", "4", "5", "6", "r3"},
         0},
        {"from the last row back to the first", 2, 2, {}, "ncnnnnc", {"r1", "r2", "3", "4", "3", "4", "r1", "1"}, 0},
        {"items without a command word are passed over in the row",
         4,
         2,
         {5, 7},
         "ncnnnn",
         {"r1", "r2", "6", "8", "6", "8", "r1"},
         0},
        {"a row with nothing to choose is passed over", 2, 3, {3, 4}, "nn", {"r1", "r3", "r1"}, 0},
        {"a row of one item", 1, 3, {}, "ncnn", {"r1", "r2", "2", "2", "r3"}, 0},
        {"a row of one item is chosen by a second press", 1, 3, {}, "ncc", {"r1", "r2", "2", "2"}, 2},
    };
    for (const Case& c : cases) {
        MenuScan scan = rowScan(c.columns, c.rows, c.empty);
        int chosen = 0;
        EXPECT_EQ(walk(scan, c.columns, c.steps, chosen), c.seen) << c.name;
        EXPECT_EQ(chosen, c.chosen) << c.name;
    }
}

TEST(RowScanning, OutcomesTellTheScreenWhenARowIsEnteredAndLeft) {
    MenuScan scan = rowScan(2, 2);
    auto act = [&](vb::Flag MenuScan::*flag) {
        scan.*flag = vb::True;
        return scan.act([] {}, [](int32_t, int32_t) {});
    };
    EXPECT_EQ(scan.highlighted(), 1);  // row 1 stands for its first item (what speech says)
    EXPECT_EQ(act(&MenuScan::NextFlag), MenuScan::Outcome::Moved);
    EXPECT_EQ(scan.highlighted(), 3);
    EXPECT_EQ(act(&MenuScan::ChooseFlag), MenuScan::Outcome::EnteredRow);
    EXPECT_FALSE(scan.onRows());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(act(&MenuScan::NextFlag), MenuScan::Outcome::Moved);
    EXPECT_EQ(act(&MenuScan::NextFlag), MenuScan::Outcome::LeftRow);
    EXPECT_TRUE(scan.onRows());
    EXPECT_EQ(scan.highlighted(), 1);
}

// A mistyped Kel_Gc_X as large as a number can be: its items make one row (the sanitizer build ended on the
// overflow of the row arithmetic before), which is entered and scanned like any other.
TEST(RowScanning, AHugeNumberOfColumnsMakesOneRow) {
    for (const int32_t columns : {6, 7, 999, std::numeric_limits<int32_t>::max()}) {
        SCOPED_TRACE(columns);
        MenuScan scan(5, 5, [](int32_t) { return true; });
        scan.scanByRows(columns);
        EXPECT_EQ(scan.highlight().first, 1);
        EXPECT_EQ(scan.highlight().last, 5);
        int chosen = 0;
        EXPECT_EQ(walk(scan, 5, "nncnnc", chosen), (std::vector<std::string>{"r1", "r1", "r1", "1", "2", "3", "3"}));
        EXPECT_EQ(chosen, 3);
    }
}

TEST(RowScanning, OnlyTheWordRowAsksForIt) {
    for (const char* yes : {"row", "ROW", " Row "}) EXPECT_TRUE(TextMenu::scansByRows(yes)) << yes;
    for (const char* no : {"", "0", "rows", "item", "column"}) EXPECT_FALSE(TextMenu::scansByRows(no)) << no;
}

// "Frame": absent gives the standard frame, "0" none, a colour that colour; anything else is named on stderr
// and the standard frame serves, so a mistyped value never leaves the menu without a visible highlight.
TEST(HighlightFrame, ColourFromTheMenuFile) {
    const QColor standard(Qt::white);
    struct Case {
        std::string value;
        std::optional<QColor> expected;
    };
    const std::vector<Case> cases = {
        {"", standard},
        {"0", std::nullopt},
        {"#FFD700", QColor(0xFF, 0xD7, 0x00)},
        {"#ffd700", QColor(0xFF, 0xD7, 0x00)},
        {"gold", QColor(0xFF, 0xD7, 0x00)},
        {"#12", standard},  // no colour
        {"yellowish", standard},
    };
    for (const Case& c : cases) EXPECT_EQ(screen_look::frameColour(c.value), c.expected) << c.value;
}

}  // namespace
