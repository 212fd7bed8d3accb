// Arrows, goal digits, turn markers and the foreground objects (spring, elevator, coin, items), through
// whole frames of the real ゲーム処理, with the sounds they play.

#include <algorithm>
#include <filesystem>

#include "canvas.h"
#include "game_folder.h"
#include "play_fixture.h"
#include "temp_folder.h"

namespace hop4::testing {
namespace {

using Objects = PlayTest;

TEST_F(Objects, CoinsInConsecutiveFramesAreBothCounted) {
    map.fill(1, 11, 1, 39, U'C').front(20, 10, U'F').front(21, 10, U'F');
    start(32 * 20 + 24, Centre(10), MotionState::Walk, 4);  // the next frames end in column 20, then 21
    frame();
    EXPECT_EQ(form.StageCoins, 1);
    frame();
    EXPECT_EQ(form.StageCoins, 2);
    EXPECT_EQ(effects.sounds, (std::vector<int>{1, 1}));
    EXPECT_EQ(form.FrontMap.cell(20, 10), U' ');
    EXPECT_EQ(form.FrontMap.cell(21, 10), U' ');
}

TEST_F(Objects, ACoinCountsOnceAndOnlyUnderTheCentre) {
    // Pressed against a wall on the coin's cell: taken in the first frame, never again.
    map.fill(1, 11, 1, 39, U'C').back(21, 10, U'A').front(20, 10, U'F');
    start(Centre(20) - 4, Centre(10), MotionState::Walk, 4);
    for (int k = 0; k < 20; ++k) frame();
    EXPECT_EQ(form.HeroX, Centre(20));
    EXPECT_EQ(form.StageCoins, 1);
    EXPECT_EQ(effects.sounds, std::vector<int>{1});
    EXPECT_EQ(form.FrontMap.rowText(10).substr(19, 1), " ");  // the map row itself has the blank

    // Falling straight down beside a coin: the figure overlaps its cell, the centre never enters it.
    map = MapBuilder(39, 14);
    map.fill(1, 11, 1, 39, U'C').front(21, 6, U'F');
    start(32 * 20 + 20, Centre(3), MotionState::Fall);
    for (int k = 0; k < 20; ++k) frame();
    EXPECT_EQ(form.HeroY, Centre(10));
    EXPECT_EQ(form.StageCoins, 0);
    EXPECT_EQ(form.FrontMap.cell(21, 6), U'F');
}

struct ArrowCase {
    char32_t arrow;
    PowerUpState powerUp;
    double vx, vy;  // after the first frame on the arrow
    int32_t dir;
};

class ArrowTable : public PlayTest, public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(ArrowTable, ThrowsInEveryFrameOnTheArrow) {
    const ArrowCase& c = GetParam();
    map.back(20, 5, c.arrow);
    start(Centre(20), Centre(5) + 8, MotionState::Fall, 3, 6);
    form.PowerUp = c.powerUp;
    form.HeroDir = c.vx > 0 ? -1 : 1;  // facing away: the sideways arrows turn the hero
    frame();
    EXPECT_EQ(form.Motion, MotionState::Thrown);
    EXPECT_EQ(form.HeroVX, c.vx);
    EXPECT_EQ(form.HeroVY, c.vy);
    EXPECT_EQ(form.HeroDir, c.dir);
    EXPECT_EQ(effects.sounds, std::vector<int>{5});
}

const ArrowCase Arrows[] = {
    // 1.5 S = 12, times 0.95 by the throw's own update, cut to S.
    {U'G', PowerUpState::Normal, 8, 0, 1},
    {U'H', PowerUpState::Normal, -8, 0, -1},
    // With the speed item the limit is 1.5 S: 12 * 0.95.
    {U'G', PowerUpState::Speed, 11.399999999999999, 0, 1},
    {U'H', PowerUpState::Speed, -11.399999999999999, 0, -1},
    // Upwards: -2 J = -36, -35 after the update (no sideways speed: gravity 1), -15 after the limit.
    {U'I', PowerUpState::Normal, 0, -15, 1},
};

INSTANTIATE_TEST_SUITE_P(Arrows, ArrowTable, ::testing::ValuesIn(Arrows));

TEST_F(Objects, SidewaysThrowSlowsWithoutGravityThenFalls) {
    map.back(20, 5, U'G');
    start(Centre(20), Centre(5), MotionState::Fall);
    frame();
    frame();  // still on the arrow (x 664): thrown again
    EXPECT_EQ(effects.sounds, (std::vector<int>{5, 5}));
    std::vector<double> vy;
    for (int k = 0; k < 16; ++k) {
        frame();
        vy.push_back(form.HeroVY);
    }
    // 8 * 0.95^k stays above 0.5 S = 4 for thirteen frames; then gravity 1 per frame.
    EXPECT_EQ(vy, (std::vector<double>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3}));
    EXPECT_EQ(form.Motion, MotionState::Thrown);
    EXPECT_EQ(effects.sounds.size(), 2u);
}

TEST_F(Objects, UpwardArrowThenGravityOne) {
    map.back(20, 5, U'I');
    start(Centre(20), Centre(5), MotionState::Walk);
    std::vector<double> vy;
    for (int k = 0; k < 4; ++k) {
        frame();
        vy.push_back(form.HeroVY);
    }
    EXPECT_EQ(vy, (std::vector<double>{-15, -15, -14, -13}));  // two frames on the arrow (y 161, 146)
    EXPECT_EQ(effects.sounds, (std::vector<int>{5, 5}));
}

class GoalDigit : public PlayTest, public ::testing::WithParamInterface<char32_t> {};

TEST_P(GoalDigit, EndsTheStageWithItsValue) {
    const char32_t digit = GetParam();
    map.terrain(20, 5, digit);
    start(Centre(20) - 2, Centre(5), MotionState::Test, 2);
    form.KeyHit = vb::True;
    frame();
    EXPECT_EQ(stageState, "ゴール");
    EXPECT_EQ(goal, static_cast<int32_t>(digit - U'0'));
    EXPECT_EQ(effects.sounds, std::vector<int>{4});
    // The frame goes on to its end.
    EXPECT_EQ(form.HeroPrevX, Centre(20));
    EXPECT_FALSE(form.KeyHit);
}

INSTANTIATE_TEST_SUITE_P(OneToNine, GoalDigit, ::testing::Values(U'1', U'2', U'3', U'4', U'5', U'6', U'7', U'8', U'9'));

TEST_F(Objects, ZeroLettersAndWideDigitsAreNoGoal) {
    for (char32_t cell : {U'0', U'A', U'G', U'E', U'１', U'９', U'.'}) {
        map.terrain(20, 5, cell);
        start(Centre(20), Centre(5), MotionState::Test);
        frame();
        EXPECT_EQ(stageState, "");
        EXPECT_EQ(goal, 99);
        EXPECT_TRUE(effects.sounds.empty());
    }
}

TEST_F(Objects, TurnMarkerUnderAGlidingHeroTurnsItAndItFalls) {
    map.terrain(20, 5, U'R');
    start(Centre(20) + 8, Centre(5), MotionState::Glide, -8, 2);
    form.PowerUp = PowerUpState::Jump;
    form.HeroDir = -1;
    frame();
    EXPECT_EQ(form.HeroDir, 1);
    EXPECT_EQ(form.Motion, MotionState::Fall);
    EXPECT_EQ(form.HeroVX, -8);  // the fall keeps the glide's sideways speed
    frame();
    EXPECT_EQ(form.HeroVY, 4);
}

TEST_F(Objects, TurnMarkerTurnsAWalkingHeroByItsAcceleration) {
    map.fill(1, 11, 1, 39, U'C').terrain(20, 10, U'L');
    start(Centre(20) - 8, Centre(10), MotionState::Walk, 4);
    frame();  // onto the marker
    EXPECT_EQ(form.HeroDir, -1);
    EXPECT_EQ(form.Motion, MotionState::Walk);
    std::vector<double> vx;
    for (int k = 0; k < 6; ++k) {
        frame();
        vx.push_back(form.HeroVX);
    }
    EXPECT_EQ(vx, (std::vector<double>{3, 2, 1, 0, -1, -1.3}));
}

TEST_F(Objects, SpringThrowsTheHeroUp) {
    map.fill(1, 11, 1, 39, U'C').front(20, 10, U'B');
    start(Centre(20) - 36, Centre(10), MotionState::Walk, 4);
    for (int k = 0; k < 5; ++k) frame();  // enters column 20 in the fifth frame
    EXPECT_EQ(form.Motion, MotionState::Jump);
    EXPECT_EQ(form.HeroVY, -16);
    EXPECT_EQ(effects.sounds, std::vector<int>{0});
    frame();
    EXPECT_EQ(form.HeroY, Centre(10) - 14);  // gravity made it -14 before the move
}

// Walks the hero from column 18 into an elevator shaft in column 20 (rows `top` to 10) and rides it up
// until the centre leaves the elevator cells, checking the ride on the way.
void RideUp(PlayTest& test, Game& form) {
    while (form.Motion != MotionState::Rise) test.frame();
    EXPECT_EQ(form.HeroX, Centre(20));  // centred in the shaft
    EXPECT_EQ(form.HeroVX, 0);
    EXPECT_EQ(form.HeroVY, -8);
    for (int k = 0; k < 40; ++k) {
        const int32_t y = form.HeroY;
        test.frame();
        if (form.FrontMap.cellAt(form.HeroX, form.HeroY) != U'E') return;
        ASSERT_EQ(form.HeroY, y - 6);  // VY -8, plus the ride's gravity of 2
        ASSERT_EQ(form.HeroX, Centre(20));
        ASSERT_EQ(form.Motion, MotionState::Rise);
    }
    ADD_FAILURE() << "the ride did not end";
}

TEST_F(Objects, ElevatorLiftsSixPixelsPerFrameThenFallsBackOntoIt) {
    map.fill(1, 11, 1, 39, U'C');
    for (int r = 6; r <= 10; ++r) map.front(20, r, U'E');
    start(Centre(18), Centre(10), MotionState::Walk, 4);
    RideUp(*this, form);
    // Above the shaft the ride goes on with gravity 2: it rises 6 more pixels, falls back onto the top
    // elevator cell and rises again, for as long as nothing else happens.
    int32_t highest = form.HeroY, lowest = form.HeroY;
    for (int k = 0; k < 60; ++k) {
        frame();
        highest = std::min(highest, form.HeroY);
        lowest = std::max(lowest, form.HeroY);
        ASSERT_EQ(form.Motion, MotionState::Rise);
        ASSERT_EQ(form.HeroX, Centre(20));
    }
    EXPECT_EQ(highest, 180);
    EXPECT_EQ(lowest, 192);
}

TEST_F(Objects, WallKickOffTheFreeRowAboveTheShaftLeavesIt) {
    map.fill(1, 11, 1, 39, U'C');
    map.fill(1, 6, 10, 19, U'C');  // the upper floor, left of the shaft
    map.back(21, 5, U'A');         // a wall right of the free row above the shaft
    for (int r = 6; r <= 10; ++r) map.front(20, r, U'E');
    start(Centre(18), Centre(10), MotionState::Walk, 4);
    RideUp(*this, form);
    ASSERT_LT(form.HeroY, 32 * 6);
    effects.clear();
    frame(true);
    EXPECT_EQ(form.Motion, MotionState::WallJump);
    EXPECT_EQ(form.HeroDir, -1);
    EXPECT_EQ(form.HeroVX, -8);
    EXPECT_EQ(form.HeroVY, -18);
    EXPECT_EQ(effects.sounds, std::vector<int>{0});
    for (int k = 0; k < 30 && form.Motion != MotionState::Walk; ++k) frame();
    EXPECT_EQ(form.Motion, MotionState::Walk);
    EXPECT_EQ(form.HeroY, Centre(5));  // on the upper floor
    EXPECT_LT(form.HeroX, 32 * 20);
}

TEST_F(Objects, ElevatorRightUpToACeilingHoldsTheHeroAtItsTop) {
    map.fill(1, 11, 1, 39, U'C').fill(1, 4, 18, 22, U'C');
    for (int r = 5; r <= 10; ++r) map.front(20, r, U'E');
    start(Centre(18), Centre(10), MotionState::Walk, 4);
    while (form.HeroY > Centre(5)) frame();
    // The ceiling turns the ride into a jump and the elevator cell under the centre turns it back.
    for (int k = 0; k < 30; ++k) {
        frame();
        ASSERT_EQ(form.HeroY, Centre(5));
        ASSERT_EQ(form.Motion, MotionState::Rise);
    }
}

TEST_F(Objects, ItemsSwapThePowerAndReloadTheHeroPicture) {
    // A real sheet load: the form's program folder holds the two item pictures.
    TempFolder folder;
    const std::filesystem::path app = folder.dir();
    gamefolder::WriteBmp(app / "data" / "syujinkou-s.bmp", 66, 330, gamefolder::Rgb{255, 0, 0});
    gamefolder::WriteBmp(app / "data" / "syujinkou-j.bmp", 66, 330, gamefolder::Rgb{0, 0, 255});
    form.AppPath = folder.path();
    form.Display.reset(new DisplayParts(form.BackBuffer, GlyphFont()));

    map.fill(1, 11, 1, 39, U'C').front(20, 10, U'I').front(24, 10, U'H');
    start(Centre(19), Centre(10), MotionState::Walk, 4);
    while (form.PowerUp == PowerUpState::Normal) frame();
    EXPECT_EQ(form.PowerUp, PowerUpState::Jump);
    EXPECT_EQ(form.HeroSheet.at(10, 10), 0x001F);  // blue in RGB565
    EXPECT_EQ(form.FrontMap.cell(20, 10), U' ');

    while (form.PowerUp == PowerUpState::Jump) frame();
    EXPECT_EQ(form.PowerUp, PowerUpState::Speed);
    EXPECT_EQ(form.HeroSheet.at(10, 10), 0xF800);  // red
    EXPECT_EQ(form.FrontMap.cell(24, 10), U' ');
    EXPECT_EQ(effects.sounds, (std::vector<int>{2, 2}));
    EXPECT_EQ(effects.pictures, (std::vector<std::string>{(app / "data" / "syujinkou-j.bmp").string(),
                                                          (app / "data" / "syujinkou-s.bmp").string()}));

    // A missing picture ends the game with an error that names the file.
    std::filesystem::remove(app / "data" / "syujinkou-j.bmp");
    map.front(26, 10, U'I');
    start(Centre(25), Centre(10), MotionState::Walk, 4);
    try {
        for (int k = 0; k < 20; ++k) frame();
        ADD_FAILURE() << "no error for the missing picture";
    } catch (const GameError& e) {
        EXPECT_NE(std::string(e.what()).find("syujinkou-j.bmp"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace hop4::testing
