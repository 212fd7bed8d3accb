// The hero's own movement through whole frames of the real ゲーム処理: what each motion state and a
// press do to the speeds, the limits, the whole-pixel move and the map bounds. Speeds are compared
// exactly: the game's arithmetic is IEEE doubles in a fixed order.
#include <cmath>

#include "play_fixture.h"

namespace hop4::testing {
namespace {

// Open air: nothing of the map within reach of this spot.
constexpr int32_t AirX = Centre(15), AirY = Centre(5);

struct MotionCase {
    const char* what;
    MotionState motion;
    PowerUpState powerUp;
    int32_t dir;
    double vx, vy;
    bool press;
    int32_t moveSpeed;
    // after the frame
    MotionState motionAfter;
    double vxAfter, vyAfter;
    int32_t dirAfter;
    std::vector<int> sounds;
};

class MotionTable : public PlayTest, public ::testing::WithParamInterface<MotionCase> {};

TEST_P(MotionTable, OneFrameInOpenAir) {
    const MotionCase& c = GetParam();
    start(AirX, AirY, c.motion, c.vx, c.vy);
    form.PowerUp = c.powerUp;
    form.HeroDir = c.dir;
    form.MoveSpeed = c.moveSpeed;
    form.MotionTick = 2;
    frame(c.press);

    EXPECT_EQ(form.Motion, c.motionAfter);
    EXPECT_EQ(form.HeroVX, c.vxAfter);
    EXPECT_EQ(form.HeroVY, c.vyAfter);
    EXPECT_EQ(form.HeroDir, c.dirAfter);
    EXPECT_EQ(effects.sounds, c.sounds);
    // The move takes the whole part downwards of the speeds the frame ended with.
    EXPECT_EQ(form.HeroX - AirX, static_cast<int32_t>(std::floor(c.vxAfter)));
    EXPECT_EQ(form.HeroY - AirY, static_cast<int32_t>(std::floor(c.vyAfter)));
    // The turning jump restarts the picture tick; every other frame just advances it.
    EXPECT_EQ(form.MotionTick, c.motionAfter == MotionState::TurnJump && c.press ? 0 : 3);
    EXPECT_FALSE(form.KeyHit);
}

// Short names for the table of cases, one case a line.
using M = MotionState;
using P = PowerUpState;

// clang-format off
const MotionCase Cases[] = {
    // Walking: gravity 2, acceleration 1 against the speed's sign, 0.3 with it, limit S / 2 (S with "スピード").
    {"walk from rest", M::Walk, P::Normal, 1, 0, 0, false, 8, M::Walk, 1, 2, 1, {}},
    {"walk never quite 4", M::Walk, P::Normal, 1, 3.6999999999999993, 0, false, 8, M::Walk, 3.999999999999999, 2, 1, {}},
    {"walk limit S/2", M::Walk, P::Normal, 1, 3.9, 0, false, 8, M::Walk, 4, 2, 1, {}},
    {"walk turning round", M::Walk, P::Normal, -1, 4, 0, false, 8, M::Walk, 3, 2, -1, {}},
    {"walk limit S with speed item", M::Walk, P::Speed, 1, 7.9, 0, false, 8, M::Walk, 8, 2, 1, {}},
    {"jump from walking", M::Walk, P::Normal, 1, 2, 0, true, 8, M::Jump, 2.3, -15, 1, {0}},
    {"standing jump gets 4 first", M::Walk, P::Normal, -1, 0, 0, true, 8, M::Jump, -4, -15, -1, {0}},
    {"jump against own speed", M::Walk, P::Normal, 1, -2, 0, true, 8, M::Jump, -1, -15, 1, {0}},
    {"jump item jump cut to 15", M::Walk, P::Jump, 1, 2, 0, true, 8, M::Jump, 2.3, -15, 1, {0}},
    // Jumps without a press: gravity 2.
    {"jump gravity", M::Jump, P::Normal, 1, 3, -5, false, 8, M::Jump, 3, -3, 1, {}},
    {"wall jump gravity", M::WallJump, P::Speed, -1, -3, 3, false, 8, M::WallJump, -3, 5, -1, {}},
    // A press in the air without an item suspends gravity for that frame.
    {"press in jump, no item", M::Jump, P::Normal, 1, 3, -5, true, 8, M::Jump, 3, -5, 1, {}},
    {"press in wall jump, no item", M::WallJump, P::Normal, 1, 3, 3, true, 8, M::WallJump, 3, 3, 1, {}},
    // Speed item: air dash while falling, vertical dash while rising.
    {"air dash", M::Jump, P::Speed, 1, 4, 3, true, 8, M::AirDash, 12, 0, 1, {0}},
    {"air dash keeps the speed's sign", M::Jump, P::Speed, 1, -4, 3, true, 8, M::AirDash, -12, 0, 1, {0}},
    {"air dash from standing speed 0", M::WallJump, P::Speed, 1, 0, 1, true, 8, M::AirDash, 0, 0, 1, {0}},
    {"vertical dash", M::Jump, P::Speed, 1, 4, -3, true, 8, M::VerticalDash, 0, -15, 1, {0}},
    {"vertical dash at VY 0", M::WallJump, P::Speed, -1, 4, 0, true, 8, M::VerticalDash, 0, -15, -1, {0}},
    // Jump item: glide while falling, turning jump while rising.
    {"glide", M::Jump, P::Jump, -1, -5, 3, true, 8, M::Glide, -8, 2, -1, {0}},
    {"turning jump turns round", M::Jump, P::Jump, 1, 4, -3, true, 8, M::TurnJump, -8, -15, -1, {5}},
    {"turning jump off a wall keeps facing", M::WallJump, P::Jump, -1, -6, -3, true, 8, M::TurnJump, 8, -15, -1, {5}},
    // The other states.
    {"elevator ride gravity", M::Rise, P::Normal, 1, 0, -8, false, 8, M::Rise, 0, -6, 1, {}},
    {"air dash slows", M::AirDash, P::Speed, 1, 12, 0, false, 8, M::AirDash, 11.6, 0, 1, {}},
    {"air dash slows the facing way", M::AirDash, P::Speed, -1, 12, 0, true, 8, M::AirDash, -11.6, 0, -1, {}},
    {"air dash ends at 0.8 S", M::AirDash, P::Speed, 1, 6.8, 0, false, 8, M::Fall, 6.3999999999999995, 0, 1, {}},
    {"air dash goes on above 0.8 S", M::AirDash, P::Speed, 1, 6.9, 0, false, 8, M::AirDash, 6.5, 0, 1, {}},
    {"vertical dash slows", M::VerticalDash, P::Speed, 1, 0, -15, false, 8, M::VerticalDash, 0, -14.5, 1, {}},
    {"vertical dash at 0 goes on", M::VerticalDash, P::Speed, 1, 0, -0.5, false, 8, M::VerticalDash, 0, 0, 1, {}},
    {"vertical dash ends past 0", M::VerticalDash, P::Speed, 1, 0, -0.25, false, 8, M::Fall, 0, 0.25, 1, {}},
    {"glide keeps its speeds", M::Glide, P::Jump, -1, -8, 2, true, 8, M::Glide, -8, 2, -1, {}},
    {"turning jump slows", M::TurnJump, P::Jump, 1, 4, -5, false, 8, M::TurnJump, 3.7, -3, 1, {}},
    {"turning jump keeps 1 forwards", M::TurnJump, P::Jump, 1, 0.2, -5, false, 8, M::TurnJump, 1, -3, 1, {}},
    {"fall", M::Fall, P::Normal, 1, 3, 4, true, 8, M::Fall, 3, 6, 1, {}},
    {"fall limit 15", M::Fall, P::Normal, 1, 3, 14, false, 8, M::Fall, 3, 15, 1, {}},
    {"throw without gravity", M::Thrown, P::Normal, 1, 12, 0, false, 8, M::Thrown, 8, 0, 1, {}},
    {"throw slow enough for gravity", M::Thrown, P::Normal, 1, 4.2, 0, false, 8, M::Thrown, 3.9899999999999998, 1, 1, {}},
    {"test has no update", M::Test, P::Normal, 1, 1.5, -2, true, 8, M::Test, 1.5, -2, 1, {}},
    // Limits in order: S (1.5 S with the speed item), then 15 for both speeds.
    {"limit S then 15", M::Thrown, P::Normal, 1, 30, 0, false, 20, M::Thrown, 15, 0, 1, {}},
    {"limit 1.5 S then 15", M::Jump, P::Speed, 1, 1, 3, true, 12, M::AirDash, 15, 0, 1, {0}},
    {"limit below 15 with speed item", M::Thrown, P::Speed, -1, -30, 0, false, 8, M::Thrown, -12, 0, -1, {}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(EveryState, MotionTable, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<MotionCase>& info) {
                             std::string name;
                             for (const char* p = info.param.what; *p; ++p) {
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             }
                             return name;
                         });

using HeroMotion = PlayTest;

TEST_F(HeroMotion, JumpFromTheGroundClimbsTwoRows) {
    map.fill(1, 11, 1, 39, U'C');
    start(Centre(12), Centre(10), MotionState::Walk, 4);
    frame();
    ASSERT_EQ(form.HeroY, Centre(10));  // walking: gravity 2 each frame, put back on the ground

    const int32_t ground = form.HeroY;
    std::vector<double> rising;
    frame(true);
    EXPECT_EQ(effects.sounds, std::vector<int>{0});
    while (form.HeroVY < 0) {
        rising.push_back(form.HeroVY);
        frame();
    }
    EXPECT_EQ(rising, (std::vector<double>{-15, -13, -11, -9, -7, -5, -3, -1}));
    EXPECT_EQ(form.HeroY, ground - 64 + 1);  // the first frame down moves 1 pixel
    EXPECT_EQ(form.Motion, MotionState::Jump);

    while (form.Motion != MotionState::Walk) frame();
    EXPECT_EQ(form.HeroY, ground);
    EXPECT_EQ(form.HeroVY, 0);
}

TEST_F(HeroMotion, JumpItemJumpsHigherBelowTheLimit) {
    start(AirX, AirY, MotionState::Walk, 1);
    form.JumpPower = 12;
    form.PowerUp = PowerUpState::Jump;
    frame(true);
    EXPECT_EQ(form.HeroVY, -14.399999999999999);  // -1.2 J, under the limit of 15
    start(AirX, AirY, MotionState::Walk, 1);      // no item: -J
    frame(true);
    EXPECT_EQ(form.HeroVY, -12);
}

TEST_F(HeroMotion, WholePixelMovesRoundDown) {
    start(AirX, AirY, MotionState::Test, -0.5, 0);
    frame();
    frame();
    EXPECT_EQ(form.HeroX, AirX - 2);  // -0.5 moves one pixel left each frame

    start(AirX, AirY, MotionState::Test, 0.5, 0.999);
    frame();
    frame();
    EXPECT_EQ(form.HeroX, AirX);  // +0.5 never moves
    EXPECT_EQ(form.HeroY, AirY);
}

TEST_F(HeroMotion, TopAndBottomOfTheMapBounce) {
    start(AirX, 56, MotionState::Jump, 0, -13);
    frame();  // -11 would reach 45
    EXPECT_EQ(form.HeroY, 48);
    EXPECT_EQ(form.HeroVY, 11);
    frame();
    EXPECT_EQ(form.HeroY, 48 + 13);  // gravity first, then down with the reversed speed

    const int32_t bottom = 32 * (14 - 2) + 16;  // 14 rows
    start(AirX, bottom - 5, MotionState::Fall, 0, 10);
    frame();  // 12 would go 7 past the bottom
    EXPECT_EQ(form.HeroY, bottom);
    EXPECT_EQ(form.HeroVY, -12);
}

TEST_F(HeroMotion, LeftAndRightOfTheMapHoldTheCentre) {
    start(290, AirY, MotionState::Test, -15, 0);  // the limit makes it -8
    frame();
    frame();
    frame();
    EXPECT_EQ(form.HeroX, 272);                // the centre of column 8
    EXPECT_EQ(form.HeroVX, -8);                // sideways bounds keep the speed
    const int32_t right = 32 * (40 - 8) + 16;  // 39 cells and the terminator
    start(right - 3, AirY, MotionState::Test, 15, 0);
    frame();
    EXPECT_EQ(form.HeroX, right);
    EXPECT_EQ(form.HeroVX, 8);
}

// A hero walks off the end of the ground at column 20 and the press comes in frame `pressFrame`
// after it left: in the first three frames it still jumps from walking, then it is falling.
class WalkingOffAnEdge : public PlayTest, public ::testing::WithParamInterface<int> {};

TEST_P(WalkingOffAnEdge, PressInFrame) {
    map.fill(1, 11, 1, 20, U'C');
    start(32 * 21 + 15 + 15, Centre(10), MotionState::Walk, 4);  // the left foot just past the edge
    const int pressFrame = GetParam();
    for (int k = 1; k < pressFrame; ++k) {
        frame();
        ASSERT_EQ(form.HeroVY, 2.0 * k);
        ASSERT_EQ(form.Motion, k < 3 ? MotionState::Walk : MotionState::Fall);
    }
    frame(true);
    if (pressFrame <= 3) {
        EXPECT_EQ(form.Motion, MotionState::Jump);
        EXPECT_EQ(form.HeroVY, -15);
        EXPECT_EQ(effects.sounds, std::vector<int>{0});
    } else {
        EXPECT_EQ(form.Motion, MotionState::Fall);
        EXPECT_EQ(form.HeroVY, 2.0 * pressFrame);
        EXPECT_TRUE(effects.sounds.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(GraceFrames, WalkingOffAnEdge, ::testing::Values(1, 2, 3, 4));

TEST_F(HeroMotion, FramesAdvanceTheAnimationCounters) {
    start(AirX, AirY, MotionState::Test);
    form.AnimPhase = 0;
    form.MotionTick = 0;
    int wraps = 0;
    for (int k = 1; k <= 80; ++k) {
        frame();
        if (form.AnimPhase == 0) ++wraps;
        ASSERT_EQ(form.MotionTick, k % 4);
    }
    // 0.1 added forty times passes 4 at the fortieth frame: a cycle of forty frames.
    EXPECT_EQ(wraps, 2);
    EXPECT_EQ(form.AnimPhase, 0);
}

}  // namespace
}  // namespace hop4::testing
