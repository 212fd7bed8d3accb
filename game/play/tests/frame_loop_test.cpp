// The frame loop on the fake clock: frame lengths for 50, 100 and 0 ms, the spare time of a frame, the
// frame-rate sample, the goal frame drawn twice, and presses during the wait reaching the next frame.
#include <gtest/gtest.h>

#include <vector>

#include "game.h"
#include "game_folder.h"
#include "harness.h"
#include "temp_folder.h"

namespace hop4 {
namespace {

// Notes the tick, FrameRate and the page count at every frame; presses Esc after `stopAfter` frames.
// Each frame's update and drawing take `workMs` on the fake clock.
struct FrameWatch : SequenceObserver {
    HeadlessPlatform& platform;
    Game& form;
    int stopAfter;
    int64_t workMs = 0;
    std::vector<int64_t> ticks;
    std::vector<int32_t> rates;
    std::vector<int> pages;
    std::vector<int32_t> spares;  // SpareLoops of the frame before
    FrameWatch(HeadlessPlatform& p, Game& f, int stop) : platform(p), form(f), stopAfter(stop) {}
    void onFrame() override {
        platform.advance(workMs);
        ticks.push_back(platform.tickCount());
        rates.push_back(form.FrameRate);
        pages.push_back(platform.pagesPresented());
        spares.push_back(form.SpareLoops);
        if (static_cast<int>(ticks.size()) == stopAfter) platform.keyDownAt(platform.tickCount(), vk::Escape);
    }
};

class FrameLoop : public ::testing::Test {
protected:
    TempFolder dir;
    HeadlessPlatform platform;
    Game form{platform, dir.path(), dir.path() + "/hop4.ini"};

    // A stage without a goal: the hero walks to the right end and stays there.
    void loadEndless() {
        maptext::Stage s;
        for (int c = 1; c <= s.width; ++c) s.back[{c, 6}] = "C";
        maptext::WriteSjis(dir.dir() / "data/道/map.txt", s.text());
        form.ステージ設定(dir.path() + "/data/道", "道", "");
    }
    // Runs the stage until Esc after `frames` frames, each frame's work taking `workMs`.
    FrameWatch play(int frames, int64_t workMs = 0) {
        FrameWatch watch(platform, form, frames);
        watch.workMs = workMs;
        form.Observer = &watch;
        int32_t goal = 99;
        EXPECT_THROW(form.ゲームGO(goal), AllendSignal);
        form.Observer = nullptr;
        return watch;
    }
};

TEST_F(FrameLoop, EveryFrameLastsLongerThanTheFramePeriod) {
    loadEndless();
    for (int32_t period : {50, 100, 0, 7}) {
        form.FramePeriod = period;
        const FrameWatch w = play(30);
        ASSERT_EQ(w.ticks.size(), 30u);
        for (std::size_t i = 1; i < w.ticks.size(); ++i) {
            // Nothing else takes time on the fake clock: each frame ends at the first tick past the period.
            EXPECT_EQ(w.ticks[i] - w.ticks[i - 1], period + 1) << "period " << period << ", frame " << i;
        }
    }
}

// 余力 is the time the frame waited once its update and drawing were done, in microseconds.
TEST_F(FrameLoop, SpareTimeIsTheWaitAfterTheFramesWork) {
    loadEndless();
    struct Case {
        int32_t period;
        int64_t workMs;
        int32_t spareMicros;
    } cases[] = {
        {50, 0, 51'000},                // the frame ends at the first tick past the period
        {50, 20, 31'000},               // work takes its share
        {50, 50, 1'000},  {50, 60, 0},  // a frame longer than the period does not wait
        {0, 0, 1'000},                  // with no period it waits for the tick to move on
        {0, 5, 0},        {100, 30, 71'000},
    };
    for (const Case& c : cases) {
        form.FramePeriod = c.period;
        const FrameWatch w = play(4, c.workMs);
        ASSERT_EQ(w.spares.size(), 4u);
        // spares[i] is what the frame before frame i waited.
        for (std::size_t i = 1; i < w.spares.size(); ++i)
            EXPECT_EQ(w.spares[i], c.spareMicros) << "period " << c.period << ", work " << c.workMs << ", frame " << i;
    }
}

TEST_F(FrameLoop, FrameRateIsSampledJustOverEverySecond) {
    loadEndless();
    form.FramePeriod = 50;
    const FrameWatch w = play(45);
    // The first frame takes a sample of 0 frames; the next comes once 1000 ms have passed since it
    // (after frame 21 at 51 ms a frame), counting the 20 frames since.
    for (int i = 0; i < 21; ++i) EXPECT_EQ(w.rates[i], 0) << i;
    for (int i = 21; i < 42; ++i) EXPECT_EQ(w.rates[i], 20) << i;
    EXPECT_EQ(w.rates[42], 20);
}

TEST_F(FrameLoop, StartsWalkingRightAndDrawsTheGoalFrameTwice) {
    gamefolder::MakeProgramFolder(dir.path());
    gamefolder::MakeStage(dir.path(), "草原", maptext::Stage::GoalAtStart());
    form.初期設定();
    platform.openDisplay();
    form.ステージ設定(dir.path() + "/data/草原", "草原", "");
    form.Motion = MotionState::Test;
    form.PowerUp = PowerUpState::Jump;
    form.HeroDir = -1;

    FrameWatch watch(platform, form, 1000);
    form.Observer = &watch;
    const int pagesBefore = platform.pagesPresented();
    int32_t goal = 99;
    form.ゲームGO(goal);
    EXPECT_EQ(goal, 1);
    ASSERT_EQ(watch.ticks.size(), 1u);  // the goal lies where the hero starts
    EXPECT_EQ(platform.pagesPresented() - pagesBefore, 2);
    EXPECT_EQ(form.PowerUp, PowerUpState::Normal);
    EXPECT_EQ(form.HeroDir, 1);
}

TEST_F(FrameLoop, APressDuringTheWaitReachesTheNextFrame) {
    loadEndless();
    form.FramePeriod = 50;
    struct JumpWatch : SequenceObserver {
        HeadlessPlatform& platform;
        Game& form;
        std::vector<MotionState> motions;
        JumpWatch(HeadlessPlatform& p, Game& f) : platform(p), form(f) {}
        void onFrame() override {
            motions.push_back(form.Motion);
            if (motions.size() == 3) platform.mouseDownAt(platform.tickCount() + 20);  // inside frame 3's wait
            if (motions.size() == 5) platform.keyDownAt(platform.tickCount(), vk::Escape);
        }
    } watch(platform, form);
    form.Observer = &watch;
    int32_t goal = 99;
    EXPECT_THROW(form.ゲームGO(goal), AllendSignal);
    ASSERT_EQ(watch.motions.size(), 5u);
    EXPECT_EQ(watch.motions[2], MotionState::Walk);
    EXPECT_EQ(watch.motions[3], MotionState::Jump);
}

}  // namespace
}  // namespace hop4
