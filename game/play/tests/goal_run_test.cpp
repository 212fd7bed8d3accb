// A whole stage played headless: loaded from its map file, run by the frame loop with scripted
// presses until the hero reaches the goal digit, which the frame loop hands back.
#include <cstdlib>
#include <stdexcept>

#include "play_fixture.h"

namespace hop4::testing {
namespace {

// testdata/play/jumpgoal: ground in row 8, a wall one row high in column 16, a coin in column 19 and
// the goal digit 7 in column 24, all in the hero's row 7.
std::string JumpGoalFolder() {
    const char* data = std::getenv("HOP4_TEST_DATA");
    if (!data) throw std::runtime_error("HOP4_TEST_DATA is not set (run the test through ctest)");
    return std::string(data) + "/play/jumpgoal";
}

class GoalRun : public PlayTest {
public:
    void SetUp() override {
        PlayTest::SetUp();
        form.ステージ設定(JumpGoalFolder(), "jumpgoal", "");
        platform.setDeadline(platform.tickCount() + 5 * 60'000);  // five minutes of game time at most
    }
};

TEST_F(GoalRun, PressesEveryFewFramesReachTheGoal) {
    ASSERT_EQ(form.HeroY, Centre(7));
    platform.clickEvery(platform.tickCount() + 1000, 700);
    int32_t goalDigit = 99;
    form.ゲームGO(goalDigit);
    EXPECT_EQ(goalDigit, 7);
    EXPECT_EQ(form.TerrainMap.cellAt(form.HeroX, form.HeroY), U'7');
    EXPECT_EQ(form.StageCoins, 1);
    EXPECT_EQ(form.Motion, MotionState::Walk);
}

TEST_F(GoalRun, WithoutAPressTheWallHoldsTheHeroForEver) {
    platform.setDeadline(platform.tickCount() + 60'000);
    int32_t goalDigit = 99;
    EXPECT_THROW(form.ゲームGO(goalDigit), HarnessTimeout);
    EXPECT_EQ(goalDigit, 99);
    EXPECT_EQ(form.HeroX, Centre(15));  // against the wall in column 16
    EXPECT_EQ(form.HeroDir, 1);
}

}  // namespace
}  // namespace hop4::testing
