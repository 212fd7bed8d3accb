// Playing with one switch: a held button is one press (リピート無視), and the one-button choice that a long
// hold (長押しメニュー) or a long idle time (放置メニュー) opens, with 続ける, もう一度 and やめる, run whole on the
// headless harness; the scanning and the hold bookkeeping on their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game.h"
#include "game_folder.h"
#include "harness.h"
#include "held_buttons.h"
#include "one_button_choice.h"
#include "recorded_game.h"
#include "temp_folder.h"

namespace hop4 {
namespace {

TEST(HeldButtons, OneHoldLastsUntilEveryButtonIsUp) {
    HeldButtons held;
    EXPECT_FALSE(held.anyDown());
    EXPECT_TRUE(held.keyDown(vk::Space, 100));
    EXPECT_FALSE(held.keyDown(vk::Space, 130)) << "a key-down while the key is down begins nothing";
    EXPECT_FALSE(held.mouseDown(1, 200)) << "another button while one is down is the same hold";
    EXPECT_FALSE(held.joystick(true, 250));
    held.keyUp(vk::Space, 300);
    held.mouseUp(1, 400);
    EXPECT_TRUE(held.anyDown());
    EXPECT_EQ(held.heldFor(1100), 1000);
    EXPECT_EQ(held.holdsBegun(), 1);
    EXPECT_FALSE(held.joystick(false, 1200));
    EXPECT_FALSE(held.anyDown());
    EXPECT_EQ(held.heldFor(1300), 0);
    EXPECT_EQ(held.lastChange(0), 1200);
    EXPECT_EQ(held.lastChange(5000), 5000);

    held.keyUp(vk::Left, 1300);  // a key that went down before the game saw it
    EXPECT_EQ(held.lastChange(0), 1200);
    EXPECT_TRUE(held.joystick(true, 1400));
    EXPECT_EQ(held.holdsBegun(), 2);
    EXPECT_EQ(held.heldFor(1500), 100);
}

TEST(OneButtonChoice, TheHighlightWalksTheItemsByItselfAndWrapsAround) {
    EXPECT_EQ(LeaveChoiceItems(true),
              (std::vector<LeaveChoice>{LeaveChoice::Continue, LeaveChoice::Again, LeaveChoice::Quit}));
    EXPECT_EQ(LeaveChoiceItems(false), (std::vector<LeaveChoice>{LeaveChoice::Continue, LeaveChoice::Quit}));
    EXPECT_EQ(ChoiceScanPeriod(0), 2000);
    EXPECT_EQ(ChoiceScanPeriod(-5), 2000);
    EXPECT_EQ(ChoiceScanPeriod(700), 700);

    struct Case {
        int64_t at;  // ms after opening
        LeaveChoice highlighted;
    };
    const Case cases[] = {{0, LeaveChoice::Continue}, {1999, LeaveChoice::Continue}, {2000, LeaveChoice::Again},
                          {3999, LeaveChoice::Again}, {4000, LeaveChoice::Quit},     {6000, LeaveChoice::Continue},
                          {14500, LeaveChoice::Again}};  // a late look moves as many items as periods passed
    OneButtonChoice choice(LeaveChoiceItems(true), 2000, 10'000);
    for (const Case& c : cases) {
        choice.advance(10'000 + c.at);
        EXPECT_EQ(choice.highlighted(), c.highlighted) << c.at;
    }
}

bool SamePicture(const Surface& a, const Surface& b) {
    if (a.width() != b.width() || a.height() != b.height()) return false;
    for (int y = 0; y < a.height(); ++y) {
        if (!std::equal(a.row(y), a.row(y) + a.width(), b.row(y))) return false;
    }
    return true;
}

// A program folder whose one stage "草原" is flat ground without a goal: play goes on until something ends it.
class OneSwitch : public ::testing::Test {
protected:
    TempFolder dir;

    void SetUp() override {
        gamefolder::MakeProgramFolder(dir.path());
        maptext::Stage endless = maptext::Stage::GoalAtStart();
        endless.terrain.erase({8, 5});
        gamefolder::MakeStage(dir.path(), "草原", endless);
    }
    void settings(const std::string& lines) { maptext::WriteSjis(dir.path() + "/hop4.ini", "[設定]\r\n" + lines); }
};

TEST_F(OneSwitch, HoldingInPlayOpensTheChoiceAndOnePressOnQuitEndsTheGame) {
    settings("長押しメニュー=3000\r\n");
    RecordedGame g(dir.path());
    int64_t holdStart = 0;
    g.hook = [&](std::string_view step, std::string_view detail) {
        if (step == "ステージOP") g.tap(g.tick() + 100);
        if (step == "ゲームGO") {
            holdStart = g.tick() + 200;
            g.platform.keyDownAt(holdStart, vk::Space);  // held; let go once the choice shows
        }
        if (step == "選択画面") g.platform.keyUpAt(g.tick() + 300, vk::Space);
        if (step == "選択移動" && detail == "やめる") g.tap(g.tick() + 100);
    };
    g.run("草原");
    EXPECT_EQ(g.form.HoldMenuMs, 3000);
    const int64_t opened = g.tickOf("選択画面");
    EXPECT_GE(opened - holdStart, 3000);
    EXPECT_LT(opened - holdStart, 3000 + 100) << "within two play frames of the hold's length";
    EXPECT_EQ(g.count("選択 やめる"), 1);
    EXPECT_EQ(g.count("選択移動 もう一度"), 1) << "in play もう一度 is offered";
    EXPECT_EQ(g.count("ステージ結果 草原"), 0);
    EXPECT_LE(g.tickOf("Allend") - opened, 2 * 2000 + 300) << "chosen on the highlight's first visit";
}

// Each item chosen as soon as the highlight is on it; then Esc ends the run.
TEST_F(OneSwitch, ContinueGoesOnAndAgainStartsTheStageFromItsStart) {
    settings("長押しメニュー=1000\r\nメニュー送り=500\r\n");
    for (const std::string item : {"続ける", "もう一度"}) {
        SCOPED_TRACE(item);
        RecordedGame g(dir.path());
        bool chosen = false;
        g.hook = [&](std::string_view step, std::string_view detail) {
            if (step == "ステージOP") g.tap(g.tick() + 50);
            if (step == "ゲームGO" && !chosen) g.platform.mouseDownAt(g.tick() + 100, 1);
            if (step == "選択画面") g.platform.mouseUpAt(g.tick() + 10, 1);
            const bool due = (item == "続ける" && step == "選択画面") || (step == "選択移動" && detail == item);
            if (due && !chosen) {
                chosen = true;
                g.platform.keyDownAt(g.tick() + 60, vk::Space);
                g.platform.keyUpAt(g.tick() + 120, vk::Space);
            }
            if (step == "選択") g.platform.keyDownAt(g.tick() + 2000, vk::Escape);
        };
        g.run("草原");
        EXPECT_EQ(g.count("選択 " + item), 1);
        EXPECT_EQ(g.count("ステージ設定 草原"), item == "もう一度" ? 2 : 1);
        EXPECT_EQ(g.count("ゲームGO 草原"), item == "もう一度" ? 2 : 1);
        EXPECT_FALSE(g.form.ChoiceOpen);
    }
}

TEST_F(OneSwitch, IdlePlayOpensTheChoiceButAReplayedRouteNeverDoes) {
    settings("放置メニュー=5\r\n");
    RecordedGame g(dir.path());
    int64_t playStart = 0;
    g.hook = [&](std::string_view step, std::string_view detail) {
        if (step == "ステージOP") g.tap(g.tick() + 100);
        if (step == "ゲームGO") {
            playStart = g.tick();
            g.tap(playStart + 3000);  // a press puts the idle time back to 0
        }
        if (step == "選択移動" && detail == "やめる") g.tap(g.tick() + 100);
    };
    g.run("草原");
    const int64_t idleFrom = playStart + 3000 + 60;  // the tap's button came up
    EXPECT_GE(g.tickOf("選択画面") - idleFrom, 5000);
    EXPECT_LT(g.tickOf("選択画面") - idleFrom, 5000 + 100);

    RecordedGame replayed(dir.path());
    replayed.form.Replay = std::vector<int32_t>{5};
    replayed.hook = [&](std::string_view step, std::string_view) {
        if (step == "ステージOP") replayed.tap(replayed.tick() + 50);
        if (step == "ゲームGO") replayed.platform.keyDownAt(replayed.tick() + 20'000, vk::Escape);
    };
    replayed.run("草原");
    EXPECT_EQ(replayed.count("選択画面"), 0);
}

TEST_F(OneSwitch, AfterTheStageTheChoiceOffersNoAgainAndLeavesThePictureAsItWas) {
    gamefolder::MakeStage(dir.path(), "草原", maptext::Stage::GoalAtStart());
    settings("長押しメニュー=2000\r\nメニュー送り=1000\r\n");
    RecordedGame g(dir.path());
    g.platform.keepPageHistory(true);
    std::size_t pagesBefore = 0;
    g.hook = [&](std::string_view step, std::string_view detail) {
        if (step == "ステージOP") g.tap(g.tick() + 50);
        // Held from the start of the result screen: its card waits for a new press, the hold opens the choice.
        if (step == "ステージ結果") g.platform.mouseDownAt(g.tick() + 100, 1);
        if (step == "選択画面") {
            pagesBefore = g.platform.pageHistory().size();
            g.platform.mouseUpAt(g.tick() + 10, 1);
        }
        if (step == "選択移動" && detail == "やめる") g.tap(g.tick() + 100);
    };
    g.run("草原");
    EXPECT_EQ(g.count("選択画面"), 1);
    EXPECT_EQ(g.count("選択移動 もう一度"), 0) << "the stage is over";
    EXPECT_EQ(g.count("選択 やめる"), 1);
    EXPECT_EQ(g.count("ステージ結果 草原"), 1);
    const auto& pages = g.platform.pageHistory();
    ASSERT_GT(pagesBefore, 0u);
    ASSERT_GT(pages.size(), pagesBefore + 1);
    EXPECT_FALSE(SamePicture(pages[pagesBefore].page, pages[pagesBefore - 1].page))
        << "the choice shows over the picture";
    EXPECT_TRUE(SamePicture(pages.back().page, pages[pagesBefore - 1].page)) << "and is gone when it closes";
}

TEST_F(OneSwitch, ByDefaultNeitherAHoldNorIdleTimeOpensAnything) {
    RecordedGame g(dir.path());
    g.hook = [&](std::string_view step, std::string_view) {
        if (step == "ステージOP") g.platform.mouseDownAt(g.tick() + 100, 1);  // held for ever
        if (step == "ゲームGO") g.platform.keyDownAt(g.tick() + 30'000, vk::Escape);
    };
    g.run("草原");
    EXPECT_EQ(g.count("選択画面"), 0);
}

// Space held for two seconds with the keyboard repeating it: with リピート無視 one jump, without it a jump
// every time the hero is back on the ground.
TEST_F(OneSwitch, WithRepeatsIgnoredAHeldKeyIsOneJump) {
    for (const bool ignore : {true, false}) {
        SCOPED_TRACE(ignore);
        settings(ignore ? "リピート無視=True\r\n" : "");
        RecordedGame g(dir.path());
        int jumps = 0;
        g.hook = [&](std::string_view step, std::string_view detail) {
            if (step == "ステージOP") g.tap(g.tick() + 50);
            if (step == "ゲームGO") {
                const int64_t t = g.tick() + 200;
                g.platform.keyDownAt(t, vk::Space);
                for (int64_t r = t + 500; r < t + 2000; r += 33) g.platform.keyRepeatAt(r, vk::Space);
                g.platform.keyUpAt(t + 2000, vk::Space);
                g.platform.keyDownAt(t + 4000, vk::Escape);
            }
            if (step == "WsPlay" && detail == "0") ++jumps;
        };
        g.run("草原");
        if (ignore) {
            EXPECT_EQ(jumps, 1);
        } else {
            EXPECT_GT(jumps, 1);
        }
    }
}

}  // namespace
}  // namespace hop4
