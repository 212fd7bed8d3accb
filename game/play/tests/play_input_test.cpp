// Input in play: the key-down and mouse-down handlers as the window delivers them, the joystick's
// went-down edges, and how presses between two frames become the one action of a frame.
#include <filesystem>

#include "play_fixture.h"

namespace hop4::testing {
namespace {

class PlayInput : public PlayTest {
public:
    // Delivers a key as the window does, while the game lets it handle its events.
    void key(int16_t code) {
        platform.keyDownAt(platform.tickCount(), code);
        form.DoEvents();
    }
    // A hero in a plain jump in open air: a frame with a press keeps its vertical speed, a frame
    // without one adds gravity 2. Returns, per frame, whether a press arrived.
    void startProbeJump() { start(Centre(15), Centre(5), MotionState::Jump, 0, -14); }
    bool framePressed() {
        const double vy = form.HeroVY;
        frame();
        form.HeroY = Centre(5);  // stay in open air however long the test runs
        return form.HeroVY == vy;
    }
};

struct SpecialKeyCase {
    int16_t code;
    // after the key, from a hero at (480, 176) jumping with VX 3, VY -5, facing left
    bool keyHit;
    int32_t framePeriod;
    double vx, vy;
    int32_t heroY, dir;
    MotionState motion;
};

TEST_F(PlayInput, SpecialKeysActDirectlyAndSetNoPress) {
    const SpecialKeyCase cases[] = {
        {vk::R, false, 0, 3, -5, 176, -1, MotionState::Jump},
        {vk::S, false, 50, 0, 0, 176, -1, MotionState::Walk},
        {vk::Down, false, 50, 3, 0, 177, -1, MotionState::Test},
        {vk::Up, false, 50, 3, 0, 175, -1, MotionState::Test},
        {vk::Right, false, 50, 3, -5, 176, 1, MotionState::Jump},
        {vk::Left, false, 50, 3, -5, 176, -1, MotionState::Jump},
        {vk::Space, true, 50, 3, -5, 176, -1, MotionState::Jump},
        {65 /* A */, true, 50, 3, -5, 176, -1, MotionState::Jump},
        {13 /* Enter */, true, 50, 3, -5, 176, -1, MotionState::Jump},
        {vk::F1, true, 50, 3, -5, 176, -1, MotionState::Jump},
    };
    for (const SpecialKeyCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "key " << c.code);
        start(480, 176, MotionState::Jump, 3, -5);
        form.HeroDir = -1;
        form.FramePeriod = 50;
        key(c.code);
        EXPECT_EQ(form.KeyHit != vb::False, c.keyHit);
        EXPECT_EQ(form.FramePeriod, c.framePeriod);
        EXPECT_EQ(form.HeroVX, c.vx);
        EXPECT_EQ(form.HeroVY, c.vy);
        EXPECT_EQ(form.HeroY, c.heroY);
        EXPECT_EQ(form.HeroDir, c.dir);
        EXPECT_EQ(form.Motion, c.motion);
    }
}

TEST_F(PlayInput, WithoutSpecialKeysEveryKeyIsAPress) {
    form.SpecialKeys = vb::False;
    for (int16_t code : {vk::R, vk::S, vk::Down, vk::Up, vk::Right, vk::Left, vk::Space}) {
        SCOPED_TRACE(::testing::Message() << "key " << code);
        start(480, 176, MotionState::Jump, 3, -5);
        form.FramePeriod = 50;
        key(code);
        EXPECT_TRUE(form.KeyHit);
        EXPECT_EQ(form.FramePeriod, 50);
        EXPECT_EQ(form.HeroVX, 3);
        EXPECT_EQ(form.HeroY, 176);
        EXPECT_EQ(form.HeroDir, 1);
        EXPECT_EQ(form.Motion, MotionState::Jump);
    }
    // An arrow key makes the walking hero jump.
    map.fill(1, 11, 1, 39, U'C');
    start(Centre(15), Centre(10), MotionState::Walk, 4);
    platform.keyDownAt(platform.tickCount(), vk::Left);
    frame();
    EXPECT_EQ(form.Motion, MotionState::Jump);
    EXPECT_EQ(form.HeroDir, 1);
    EXPECT_EQ(effects.sounds, std::vector<int>{0});
}

TEST_F(PlayInput, EscapeAlwaysEndsTheGame) {
    for (vb::Flag special : {vb::True, vb::False}) {
        form.SpecialKeys = special;
        platform.openDisplay();
        start(480, 176);
        platform.keyDownAt(platform.tickCount(), vk::Escape);
        EXPECT_THROW(frame(), AllendSignal);
        EXPECT_FALSE(platform.displayOpen());
    }
    EXPECT_EQ(platform.displayRestores(), 2);
}

TEST_F(PlayInput, AnyMouseButtonIsAPress) {
    for (vb::Flag special : {vb::True, vb::False}) {
        form.SpecialKeys = special;
        for (int16_t button : {1, 2, 4}) {
            form.KeyHit = vb::False;
            platform.mouseDownAt(platform.tickCount(), button);
            form.DoEvents();
            EXPECT_TRUE(form.KeyHit) << "button " << button;
        }
    }
}

TEST_F(PlayInput, SeveralPressesBeforeAFrameAreOneAction) {
    // Walking: two keys and a click make one jump; the next frame is an ordinary jump frame.
    map.fill(1, 11, 1, 39, U'C');
    start(Centre(15), Centre(10), MotionState::Walk, 4);
    platform.keyDownAt(platform.tickCount(), vk::Space);
    platform.keyDownAt(platform.tickCount(), 65);
    platform.mouseDownAt(platform.tickCount());
    frame();
    EXPECT_EQ(form.HeroVY, -15);
    EXPECT_EQ(effects.sounds, std::vector<int>{0});
    frame();
    EXPECT_EQ(form.HeroVY, -13);

    // In a jump without an item: two presses suspend gravity for one frame only.
    startProbeJump();
    platform.keyDownAt(platform.tickCount(), vk::Space);
    platform.keyDownAt(platform.tickCount(), vk::Space);
    EXPECT_TRUE(framePressed());
    EXPECT_FALSE(framePressed());
}

TEST_F(PlayInput, KeyRepeatPressesInEveryFrameItArrives) {
    startProbeJump();
    std::vector<bool> pressed;
    for (int k = 0; k < 6; ++k) {
        if (k < 4) platform.keyDownAt(platform.tickCount() + 20, vk::Space);  // a repeat during each wait
        pressed.push_back(framePressed());
    }
    // The key-downs arrive during the frame waits: each is seen by the frame after it.
    EXPECT_EQ(pressed, (std::vector<bool>{false, true, true, true, true, false}));
}

TEST_F(PlayInput, JoystickButtonsPressWhenTheyGoDown) {
    startProbeJump();
    const int64_t t = platform.tickCount();  // frames begin at t, t + 50, t + 100, ...
    auto& stick = platform.joystick();
    stick.buttonsAt(t + 25, 0b0001);   // button 1 down, held over three frames
    stick.buttonsAt(t + 175, 0b0000);  // released
    stick.buttonsAt(t + 225, 0b0001);  // down again
    stick.buttonsAt(t + 275, 0b0011);  // button 2 as well
    stick.buttonsAt(t + 325, 0b0111);  // button 3 while 2 is held: no new group press
    stick.buttonsAt(t + 375, 0b0000);
    stick.buttonsAt(t + 425, 0b1000);  // button 4 alone
    std::vector<bool> pressed;
    for (int k = 0; k < 10; ++k) pressed.push_back(framePressed());
    EXPECT_EQ(pressed, (std::vector<bool>{false, true, false, false, false, true, true, false, false, true}));
}

TEST_F(PlayInput, WithoutAJoystickKeysAndMouseStillWork) {
    platform.joystick().setPresent(false);
    startProbeJump();
    platform.mouseDownAt(platform.tickCount());
    EXPECT_TRUE(framePressed());
    EXPECT_FALSE(framePressed());
}

TEST_F(PlayInput, KeyRLiftsTheFrameLimitOfPlay) {
    // A stage whose goal the hero walks into by itself; R is pressed half a second into play.
    class FrameTimes : public EffectLog {
    public:
        explicit FrameTimes(HeadlessPlatform& p) : platform(p) {}
        void onFrame() override { ticks.push_back(platform.tickCount()); }
        HeadlessPlatform& platform;
        std::vector<int64_t> ticks;
    } times(platform);
    form.Observer = &times;
    map.fill(1, 11, 1, 39, U'C').terrain(20, 10, U'4');
    start(Centre(9), Centre(10));
    const int64_t begin = platform.tickCount();
    platform.setDeadline(begin + 60'000);
    platform.keyDownAt(begin + 500, vk::R);
    int32_t goalDigit = 99;
    form.ゲームGO(goalDigit);
    EXPECT_EQ(goalDigit, 4);
    ASSERT_GT(times.ticks.size(), 20u);
    int slow = 0, fast = 0;
    for (std::size_t i = 1; i < times.ticks.size(); ++i) {
        const int64_t gap = times.ticks[i] - times.ticks[i - 1];
        if (times.ticks[i] < begin + 500) {
            EXPECT_EQ(gap, 51);  // more than 50 ms by the tick count
            ++slow;
        } else if (times.ticks[i - 1] >= begin + 500) {
            EXPECT_EQ(gap, 1);  // only until the tick count moves on
            ++fast;
        }
    }
    EXPECT_GE(slow, 8);
    EXPECT_GE(fast, 10);
    EXPECT_FALSE(std::filesystem::exists(form.DTini.Pr_IniFile));  // the settings file is not written
}

}  // namespace
}  // namespace hop4::testing
