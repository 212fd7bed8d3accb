// The hero against the background layer, through whole frames of the real ゲーム処理: walls and the
// wall kick, the ceiling, slopes, the corner ramps of solid cells, step walls and the push out of a
// solid cell.
#include <cstdint>

#include "play_fixture.h"

namespace hop4::testing {
namespace {

using Tiles = PlayTest;

TEST_F(Tiles, WalkingIntoAWallStaysCentredAndDoesNotTurn) {
    map.fill(1, 11, 1, 39, U'C').back(20, 10, U'A');
    start(Centre(17), Centre(10), MotionState::Walk, 4);
    for (int k = 0; k < 30; ++k) frame();
    EXPECT_EQ(form.HeroX, Centre(19));
    EXPECT_EQ(form.HeroVX, 2);  // cut to 2 towards the wall every frame
    EXPECT_EQ(form.HeroDir, 1);
    EXPECT_EQ(form.Motion, MotionState::Walk);

    start(Centre(23), Centre(10), MotionState::Walk, -4);
    form.HeroDir = -1;
    for (int k = 0; k < 30; ++k) frame();
    EXPECT_EQ(form.HeroX, Centre(21));
    EXPECT_EQ(form.HeroVX, -2);
    EXPECT_EQ(form.HeroDir, -1);
}

struct WallCase {
    const char* what;
    int32_t wallSide;  // +1: the wall is on the hero's right
    MotionState motion;
    PowerUpState powerUp;
    double vx, vy;
    bool press;
    MotionState motionAfter;
    double vxAfter, vyAfter;
    int32_t dirAfter;
    std::vector<int> sounds;
};

class WallTable : public PlayTest, public ::testing::WithParamInterface<WallCase> {};

TEST_P(WallTable, OneFrameAtAWall) {
    const WallCase& c = GetParam();
    for (int r = 1; r <= 14; ++r) map.back(20, r, U'A');
    // Right wall: the hero comes from column 19; left wall: from column 21.
    const int32_t x = c.wallSide > 0 ? 620 : 690;
    start(x, Centre(6), c.motion, c.vx, c.vy);
    form.PowerUp = c.powerUp;
    form.HeroDir = c.wallSide;
    frame(c.press);

    EXPECT_EQ(form.HeroX, c.wallSide > 0 ? Centre(19) : Centre(21));
    EXPECT_EQ(form.Motion, c.motionAfter);
    EXPECT_EQ(form.HeroVX, c.vxAfter);
    EXPECT_EQ(form.HeroVY, c.vyAfter);
    EXPECT_EQ(form.HeroDir, c.dirAfter);
    EXPECT_EQ(effects.sounds, c.sounds);
}

// Short names for the table of cases, one case a line.
using M = MotionState;
using P = PowerUpState;

// clang-format off
const WallCase WallCases[] = {
    {"kick off a right wall", 1, M::Jump, P::Normal, 4, -5, true, M::WallJump, -6, -18, -1, {0}},
    {"kick off a left wall", -1, M::Jump, P::Normal, -4, -5, true, M::WallJump, 6, -18, 1, {0}},
    {"kick while falling slowly", 1, M::Jump, P::Normal, 4, 12, true, M::WallJump, -6, -18, -1, {0}},
    {"no kick at 0.7 J or more", 1, M::Jump, P::Normal, 4, 13, true, M::Jump, 2, 13, 1, {}},
    {"no kick without a press", 1, M::Jump, P::Normal, 4, -5, false, M::Jump, 2, -3, 1, {}},
    {"no kick while falling", 1, M::Fall, P::Normal, 4, 4, true, M::Fall, 2, 6, 1, {}},
    {"a press walking at a wall jumps, no kick", 1, M::Walk, P::Normal, 4, 0, true, M::Jump, 2, -15, 1, {0}},
    {"air dash becomes a wall jump", 1, M::AirDash, P::Speed, 12, 0, false, M::WallJump, 2, 0, 1, {}},
    {"glide becomes a wall jump", -1, M::Glide, P::Jump, -8, 2, false, M::WallJump, -2, 2, -1, {}},
    {"throw becomes a wall jump", 1, M::Thrown, P::Normal, 12, 0, false, M::WallJump, 2, 0, 1, {}},
    {"air dash into a wall with a press kicks",
     1,
     M::AirDash,
     P::Speed,
     12,
     0,
     true,
     M::WallJump,
     -6,
     -18,
     -1,
     {0}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Walls, WallTable, ::testing::ValuesIn(WallCases),
                         [](const ::testing::TestParamInfo<WallCase>& info) {
                             std::string name;
                             for (const char* p = info.param.what; *p; ++p) {
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             }
                             return name;
                         });

TEST_F(Tiles, CeilingTurnsDashThrowAndRideIntoAJump) {
    map.fill(1, 4, 1, 39, U'C');
    for (MotionState motion : {MotionState::VerticalDash, MotionState::Thrown, MotionState::Rise}) {
        SCOPED_TRACE(motion);
        start(Centre(15), Centre(5) + 4, motion, 0, -15);
        form.PowerUp = PowerUpState::Speed;
        form.HeroDir = -1;
        frame();
        EXPECT_EQ(form.HeroY, Centre(5));
        EXPECT_EQ(form.Motion, MotionState::Jump);
        EXPECT_EQ(form.HeroVY, 0);
        EXPECT_EQ(form.HeroVX, -8);
    }
    // A rising jump keeps its speed and is held at the row centre until gravity turns it.
    start(Centre(15), Centre(5) + 4, MotionState::Jump, 3, -11);
    frame();
    EXPECT_EQ(form.HeroY, Centre(5));
    EXPECT_EQ(form.HeroVY, -9);
    EXPECT_EQ(form.HeroVX, 3);
    for (int k = 0; k < 4; ++k) frame();
    EXPECT_EQ(form.HeroY, Centre(5));
    EXPECT_EQ(form.HeroVY, -1);
    frame();
    EXPECT_EQ(form.HeroY, Centre(5) + 1);
}

// Walks the hero right at 4 pixels per frame from column 17 and returns HeroY at each x from 640
// to 668 (the slope's column), checking the speed tie where the feet are on the slope's surface,
// which at mx pixels into the cell lies 32 - mx ("E", rising) or mx ("F", falling) below its top.
std::vector<int32_t> AcrossTheSlope(PlayTest& test, Game& form, char32_t slope) {
    std::vector<int32_t> heights;
    while (form.HeroX < 672) {
        test.frame();
        if (form.HeroX < 640 || form.HeroX >= 672) continue;
        heights.push_back(form.HeroY);
        const int32_t mx = form.HeroX - 640;
        const int32_t surface = slope == U'E' ? 320 + 32 - mx : 320 + mx;
        if (mx > 0 && form.HeroY + 16 == surface && form.Motion == MotionState::Walk) {
            EXPECT_EQ(form.HeroVY, slope == U'E' ? -form.HeroVX : form.HeroVX) << "at x " << form.HeroX;
        }
    }
    return heights;
}

TEST_F(Tiles, RisingSlopePutsTheFeetOnItsSurface) {
    map.fill(1, 11, 1, 39, U'C').back(20, 10, U'E');  // a bump on flat ground
    start(Centre(17), Centre(10), MotionState::Walk, 4);
    // Feet on the surface 352 - mx all the way up.
    EXPECT_EQ(AcrossTheSlope(*this, form, U'E'), (std::vector<int32_t>{336, 332, 328, 324, 320, 316, 312, 308}));
    // Off the top of the bump it falls back to the ground.
    for (int k = 0; k < 10; ++k) frame();
    EXPECT_EQ(form.HeroY, Centre(10));
    EXPECT_EQ(form.Motion, MotionState::Walk);
}

TEST_F(Tiles, FallingSlopeCatchesTheFeetBelowItsSurface) {
    // Ground one row higher up to column 19, the slope in column 20, the lower ground from column 20 on.
    map.fill(1, 10, 1, 19, U'C').back(20, 10, U'F').fill(1, 11, 20, 39, U'C');
    start(Centre(17), Centre(9), MotionState::Walk, 4);
    // The hero walks off the top in the air (feet above the surface are not caught), falls for three
    // frames, and from x 656 on its feet are on the surface 320 + mx.
    EXPECT_EQ(AcrossTheSlope(*this, form, U'F'), (std::vector<int32_t>{304, 306, 310, 316, 320, 324, 328, 332}));
    frame();
    EXPECT_EQ(form.HeroY, Centre(10));
    EXPECT_EQ(form.Motion, MotionState::Walk);
}

TEST_F(Tiles, CornersOfSolidCellsAreRamps) {
    // Right corner: a solid cell to the right of the feet, none under the centre.
    map.back(20, 10, U'C');
    start(32 * 19 + 20, 308, MotionState::Fall, 0, 8);
    frame();  // falls 10 to y 318: feet 14 pixels into row 10, 12 from the cell's left edge
    EXPECT_EQ(form.HeroY, 32 * 10 + 16 - 20);
    EXPECT_EQ(form.HeroVY, 0);
    EXPECT_EQ(form.Motion, MotionState::Walk);

    start(32 * 19 + 20, 306, MotionState::Fall, 0, 8);
    frame();  // feet only 12 pixels into the row: above the ramp, still falling
    EXPECT_EQ(form.HeroY, 316);
    EXPECT_EQ(form.Motion, MotionState::Fall);

    // Left corner.
    map = MapBuilder(39, 14);
    map.back(18, 10, U'C');
    start(32 * 19 + 10, 306, MotionState::Fall, 0, 8);
    frame();
    EXPECT_EQ(form.HeroY, 32 * 10 + 10 - 16);
    EXPECT_EQ(form.HeroVY, 0);
    EXPECT_EQ(form.Motion, MotionState::Walk);
}

TEST_F(Tiles, StepWallsCarryOnlyFromAbove) {
    map.fill(1, 11, 1, 39, U'C').fill(1, 9, 17, 23, U'B');
    // From below: a jump passes up through the step row and comes down on top of it.
    start(600, Centre(10), MotionState::Walk, 4);
    frame(true);
    bool passedInside = false;
    for (int k = 0; k < 12 && (form.Motion != MotionState::Walk || k == 0); ++k) {
        frame();
        passedInside = passedInside || (form.HeroY >= 32 * 9 && form.HeroY < 32 * 10);
    }
    EXPECT_TRUE(passedInside);
    EXPECT_EQ(form.Motion, MotionState::Walk);
    EXPECT_EQ(form.HeroY, Centre(8));
    EXPECT_EQ(form.HeroVY, 0);

    // From the side: walking through the step row at its height changes nothing.
    map = MapBuilder(39, 14);
    map.fill(1, 11, 1, 39, U'C').back(20, 10, U'B');
    start(Centre(18), Centre(10), MotionState::Walk, 4);
    for (int k = 0; k < 25; ++k) {
        frame();
        ASSERT_EQ(form.HeroY, Centre(10));
    }
    EXPECT_GT(form.HeroX, Centre(21));

    // From above: a falling hero lands.
    map = MapBuilder(39, 14);
    map.back(20, 8, U'B');
    start(Centre(20), Centre(4), MotionState::Fall, 0, 0);
    for (int k = 0; k < 10; ++k) frame();
    EXPECT_EQ(form.HeroY, Centre(7));
    EXPECT_EQ(form.Motion, MotionState::Walk);
}

TEST_F(Tiles, CentreInsideASolidCellIsPushedOut) {
    map.back(20, 5, U'C');
    start(Centre(20), 200, MotionState::Jump, 0, -15);  // rising: pushed a row down
    frame();
    EXPECT_EQ(form.HeroY, 208);
    EXPECT_EQ(form.HeroVX, 0);
    EXPECT_EQ(form.HeroVY, 0);
    EXPECT_EQ(form.Motion, MotionState::Walk);

    start(Centre(20), 170, MotionState::Test, 3, 0);  // not rising: pushed a row up
    frame();
    EXPECT_EQ(form.HeroY, Centre(4));
    EXPECT_EQ(form.HeroVX, 0);
    EXPECT_EQ(form.Motion, MotionState::Walk);
}

TEST_F(Tiles, ExtremeSettingsStayInsideTheMap) {
    // The speed and jump settings are any 32-bit values; the frames must still compute (the limits of
    // 15 keep every move small) without an overflow.
    for (int r = 1; r <= 14; ++r) map.back(20, r, U'A');
    map.fill(1, 4, 15, 25, U'C').fill(1, 11, 1, 39, U'C');
    for (int32_t extreme : {INT32_MIN, INT32_MAX}) {
        SCOPED_TRACE(extreme);
        start(620, Centre(6), MotionState::Jump, 4, -5);
        form.MoveSpeed = extreme;
        form.JumpPower = 18;
        frame(true);  // a wall kick: VX -= S
        form.JumpPower = extreme;
        for (int k = 0; k < 40; ++k) {
            frame(k % 3 == 0);
            ASSERT_GE(form.HeroX, 272);
            ASSERT_LE(form.HeroX, 32 * (40 - 8) + 16);
            ASSERT_GE(form.HeroY, 48);
            ASSERT_LE(form.HeroY, 32 * (14 - 2) + 16);
        }
    }
}

}  // namespace
}  // namespace hop4::testing
