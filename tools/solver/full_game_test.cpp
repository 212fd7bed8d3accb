// The whole game on the shipped data, as a player runs it: title, the five stages (each played along the
// route the solver finds), the ending. Clicks answer the screens that wait for a button; in play the
// button is pressed exactly on the route's frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game.h"
#include "harness.h"
#include "stage_solver.h"
#include "temp_folder.h"

namespace fs = std::filesystem;

namespace {

fs::path ShippedData() {
    const char* data = std::getenv("HOP4_DATA");
    return data ? fs::path(data) : fs::path(HOP4_BUILT_DATA);
}

struct Player : hop4::SequenceObserver {
    Player(hop4::Game& form, hop4::HeadlessPlatform& platform) : form(form), platform(platform) {}
    hop4::Game& form;
    hop4::HeadlessPlatform& platform;
    std::map<std::string, std::set<int32_t>> routes;  // stage -> frames pressed
    std::vector<std::string> steps;
    std::map<std::string, int32_t> framesPlayed;
    std::string stage;
    int32_t frame = 0;

    void onStep(std::string_view step, std::string_view detail) override {
        if (step == "ステージST" || step == "タイトル画面" || step == "クリア画面" || step == "ステージ結果")
            steps.push_back(detail.empty() ? std::string(step) : std::string(step) + " " + std::string(detail));
        if (step == "ステージST") stage = detail;
        if (step == "タイトル画面" || step == "ステージOP" || step == "クリア画面" || step == "ステージ結果")
            platform.mouseDownAt(platform.tickCount() + 200);
        if (step == "ステージ結果")  // the first press hurries its counting, the second leaves it
            platform.mouseDownAt(platform.tickCount() + 400);
        if (step == "ゲームGO") {  // play is about to begin: a press for its first frame
            frame = 0;
            if (routes[stage].count(1)) form.KeyHit = vb::True;
        }
    }
    void onFrame() override {  // frame `frame` is done; a press lands before the next one, as with hop4-trace
        ++frame;
        framesPlayed[stage] = frame;
        if (routes[stage].count(frame + 1)) form.KeyHit = vb::True;
    }
};

TEST(ShippedGame, TitleFiveStagesAndEndingOnTheRoutesTheSolverFinds) {
    const TempFolder temp;
    const fs::path folder = temp.dir();
    fs::create_directory_symlink(fs::absolute(ShippedData()), folder / "data");

    hop4::HeadlessPlatform platform;
    platform.setDeadline(hop4::HeadlessPlatform::StartTick + 3'600'000);  // an hour of game time at most
    hop4::Game form(platform, folder.string(), (folder / "hop4.ini").string());
    Player player(form, platform);
    std::map<std::string, int32_t> fewest;
    solver::SolveOptions quick;
    quick.checkTraps = false;
    for (std::string_view name : hop4::StageList) {
        const solver::SolveResult r = solver::SolveStage((ShippedData() / std::string(name)).string(), quick);
        ASSERT_TRUE(r.finishable) << name;
        player.routes[std::string(name)] = std::set<int32_t>(r.presses.begin(), r.presses.end());
        fewest[std::string(name)] = r.frames;
    }
    form.Observer = &player;
    try {
        EXPECT_EQ(hop4::RunGame(form, ""), 0);
    } catch (const hop4::HarnessTimeout&) {
        std::string seen;
        for (const std::string& step : player.steps) seen += step + " / ";
        FAIL() << "the game did not end; steps: " << seen << "stage " << player.stage << " frame " << player.frame
               << " hero at (" << form.HeroX << ", " << form.HeroY << ") " << form.Motion;
    }
    EXPECT_TRUE(platform.fatalErrors().empty()) << platform.fatalErrors().front();

    EXPECT_EQ(player.steps, (std::vector<std::string>{"タイトル画面", "ステージST 草原２", "ステージ結果 草原２",
                                                      "ステージST 草原", "ステージ結果 草原", "ステージST 洞窟３",
                                                      "ステージ結果 洞窟３", "ステージST 高所", "ステージ結果 高所",
                                                      "ステージST 草原３", "ステージ結果 草原３", "クリア画面"}));
    // Each stage ended at its goal on the frame the solver promised.
    for (const auto& [name, frames] : fewest) EXPECT_EQ(player.framesPlayed[name], frames) << name;
}

// hop4 --stage DIR --replay ROUTE --test-play on each shipped stage: the route the solver prints reaches the goal
// on the frame it promised, although someone clicks all through play (only the route presses), and the
// try-out adds no line to the play log.
struct FrameCounter : hop4::SequenceObserver {
    explicit FrameCounter(hop4::HeadlessPlatform& platform) : platform(platform) {}
    hop4::HeadlessPlatform& platform;
    bool playing = false;
    int32_t frames = 0;
    std::vector<std::string> steps;
    void onStep(std::string_view step, std::string_view) override {
        steps.emplace_back(step);
        if (step == "ゲームGO") playing = true;
        if (step == "ステージ結果") playing = false;
    }
    void onFrame() override {
        if (playing) ++frames;
    }
};

class ReplayedStage : public ::testing::TestWithParam<const char*> {};

TEST_P(ReplayedStage, TheSolversRouteReachesTheGoalOnItsFrameWhateverElseIsPressed) {
    const TempFolder temp;
    const fs::path folder = temp.dir();
    fs::create_directory_symlink(fs::absolute(ShippedData()), folder / "data");
    const fs::path stage = ShippedData() / GetParam();
    solver::SolveOptions quick;
    quick.checkTraps = false;
    const solver::SolveResult route = solver::SolveStage(stage.string(), quick);
    ASSERT_TRUE(route.finishable);

    hop4::HeadlessPlatform platform;
    platform.setDeadline(hop4::HeadlessPlatform::StartTick + 3'600'000);
    platform.clickEvery(hop4::HeadlessPlatform::StartTick + 100, 70);
    hop4::Game form(platform, folder.string(), (folder / "hop4.ini").string());
    FrameCounter counter(platform);
    form.Observer = &counter;
    form.StageFolder = stage.string();
    form.Replay = route.presses;
    form.TestPlay = true;
    try {
        EXPECT_EQ(hop4::RunGame(form, "--stage " + stage.string()), 0);
    } catch (const hop4::HarnessTimeout&) {
        FAIL() << "the replay did not end; frame " << counter.frames << " hero at (" << form.HeroX << ", " << form.HeroY
               << ") " << form.Motion;
    }
    EXPECT_TRUE(platform.fatalErrors().empty());
    EXPECT_EQ(counter.frames, route.frames);
    EXPECT_NE(std::find(counter.steps.begin(), counter.steps.end(), "ステージ結果"), counter.steps.end());
    EXPECT_EQ(platform.caption(), GetParam());
    for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_NE(entry.path().extension(), ".log") << "a try-out was logged: " << entry.path();
}

INSTANTIATE_TEST_SUITE_P(AllFive, ReplayedStage, ::testing::Values("草原２", "草原", "洞窟３", "高所", "草原３"),
                         [](const auto& info) { return "Stage" + std::to_string(info.index + 1); });

}  // namespace
