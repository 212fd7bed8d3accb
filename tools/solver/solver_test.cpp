// The stage solver on the shipped stages (each must be finishable from its start, with no state from which
// the goal is out of reach) and on small maps that show it catches an unfinishable stage and a trap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "program_run.h"
#include "route_slack.h"
#include "stage_solver.h"
#include "temp_folder.h"
#include "utf8.h"

namespace fs = std::filesystem;

namespace {

fs::path ShippedData() {
    const char* data = std::getenv("HOP4_DATA");
    return data ? fs::path(data) : fs::path(HOP4_BUILT_DATA);
}

class ShippedStage : public ::testing::TestWithParam<const char*> {};

TEST_P(ShippedStage, FinishableFromItsStartWithNoTraps) {
    const fs::path stage = ShippedData() / GetParam();
    ASSERT_TRUE(fs::exists(stage / "map.txt")) << stage;
    const solver::SolveResult result = solver::SolveStage(stage.string());
    EXPECT_TRUE(result.complete) << "the search hit its state limit: " << result.states;
    ASSERT_TRUE(result.finishable);
    EXPECT_EQ(result.trapStates, 0u) << "first trap at frame " << result.trapFrame << " (" << result.trapX << ", "
                                     << result.trapY << ") " << result.trapMotion;
    EXPECT_GT(result.coinsInStage, 0);
    // The route plays back to the goal at the frame found, with presses a player can make.
    int32_t goalFrame = 0;
    solver::ReplayCoins(stage.string(), result.presses, result.frames, goalFrame);
    EXPECT_EQ(goalFrame, result.frames);
    for (std::size_t k = 1; k < result.presses.size(); ++k)
        EXPECT_GE(result.presses[k] - result.presses[k - 1], solver::SolveOptions{}.pressGap);
}

INSTANTIATE_TEST_SUITE_P(AllFive, ShippedStage,
                         ::testing::Values("草原２", "草原", "洞窟３", "高所", "草原３"),
                         [](const auto& info) { return "Stage" + std::to_string(info.index + 1); });

// A stage written as the map editor writes it: three layers of a header and rows (ASCII only here).
class SmallStage : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(folder_); }

    // terrain, background and foreground rows (map row 1 first); the hero starts in row `start`.
    void write(const std::vector<std::string>& terrain, const std::vector<std::string>& back, int start) {
        std::size_t width = 0;
        for (const auto& row : terrain) width = std::max(width, row.size());
        for (const auto& row : back) width = std::max(width, row.size());
        std::ofstream out(folder_ / "map.txt", std::ios::binary);
        auto line = [&](char marker, std::string cells) {
            cells.resize(width, ' ');
            out << ' ' << marker << ' ' << cells << "E\r\n";
        };
        auto layer = [&](const std::vector<std::string>& rows, bool startMark) {
            line(' ', "");
            for (std::size_t r = 0; r < rows.size(); ++r)
                line(r + 1 == rows.size() ? 'E' : (startMark && int(r + 1) == start ? 'A' : ' '), rows[r]);
        };
        layer(terrain, true);
        layer(back, false);
        layer(std::vector<std::string>(back.size(), ""), false);
    }

    TempFolder root_;
    fs::path folder_ = root_.dir() / "data" / "t";
};

// Ten rows, ground from row 8 down, turn markers guarding the left edge, a goal column at map column 30.
std::vector<std::string> Terrain() {
    std::vector<std::string> rows(10, std::string(40, ' '));
    for (auto& row : rows) {
        row[8] = 'R';   // map column 9
        row[29] = '1';  // map column 30
    }
    return rows;
}
std::vector<std::string> Ground() {
    std::vector<std::string> rows(10, std::string(40, ' '));
    for (int r = 7; r < 10; ++r) rows[r] = std::string(40, 'C');
    return rows;
}

TEST_F(SmallStage, FlatStageIsFinishedByWalking) {
    write(Terrain(), Ground(), 7);
    const solver::SolveResult result = solver::SolveStage(folder_.string());
    ASSERT_TRUE(result.finishable);
    EXPECT_EQ(result.goalDigit, 1);
    EXPECT_EQ(result.trapStates, 0u);
    // Walking without a press gets there too, never faster than the route found (a jump from rest starts at
    // full speed, so the fastest route presses early).
    int32_t walkingGoal = 0;
    solver::ReplayCoins(folder_.string(), {}, 2000, walkingGoal);
    ASSERT_GT(walkingGoal, 0);
    EXPECT_LE(result.frames, walkingGoal);
}

TEST_F(SmallStage, WallUpToTheSkyMakesItUnfinishable) {
    std::vector<std::string> back = Ground();
    for (int r = 0; r < 7; ++r) back[r][19] = 'A';  // map column 20, every row above the ground
    write(Terrain(), back, 7);
    const solver::SolveResult result = solver::SolveStage(folder_.string());
    EXPECT_FALSE(result.finishable);
    EXPECT_TRUE(result.complete);
    EXPECT_EQ(result.trapStates, result.states);  // nothing can reach a goal
}

TEST_F(SmallStage, UpArrowUnderOpenSkyIsATrapEvenThoughTheStageCanBeFinished) {
    std::vector<std::string> back = Ground();
    back[6][14] = 'I';  // map column 15, the walking row: straight up and down for ever
    write(Terrain(), back, 7);
    const solver::SolveResult result = solver::SolveStage(folder_.string());
    ASSERT_TRUE(result.finishable);  // jumping over the arrow reaches the goal
    EXPECT_FALSE(result.presses.empty());
    EXPECT_GT(result.trapStates, 0u);
    EXPECT_LE(result.trapX, 15 * 32 + 16);  // at the arrow or on the way into it
    // The route into the trap never reaches the goal, however long it runs.
    int32_t goalFrame = 0;
    solver::ReplayCoins(folder_.string(), result.trapPresses, 5000, goalFrame);
    EXPECT_EQ(goalFrame, 0);
}

TEST_F(SmallStage, MissingMapIsReported) {
    EXPECT_ANY_THROW(solver::SolveStage((folder_ / "nothing").string()));
}

// hop4-solve --json run as a program: its lines as a reading program sees them, and its exit status.
struct JsonRun {
    std::vector<std::string> lines;
    int status = -1;
    const std::string& last() const { return lines.back(); }
};
// `options`: more arguments, before the stage's folder.
JsonRun RunJson(const fs::path& stage, const std::vector<std::string>& options = {}) {
    std::vector<std::string> argv{HOP4_SOLVE, "--json"};
    argv.insert(argv.end(), options.begin(), options.end());
    argv.push_back(stage.string());
    const ProgramRun program = runProgram(argv);
    JsonRun run;
    run.status = program.status;
    std::istringstream out(program.out);
    for (std::string line; std::getline(out, line);) run.lines.push_back(line);
    return run;
}
bool Has(const std::string& line, const std::string& part) { return line.find(part) != std::string::npos; }

TEST_F(SmallStage, JsonLinesForTheThreeOutcomes) {
    std::vector<std::string> arrow = Ground();
    arrow[6][14] = 'I';  // map column 15, the walking row: straight up and down for ever
    std::vector<std::string> wall = Ground();
    for (int r = 0; r < 7; ++r) wall[r][19] = 'A';  // map column 20, every row above the ground
    struct Case {
        const char* name;
        std::vector<std::string> back;
        std::vector<std::string> expected;
        int status;
    };
    const Case cases[] = {
        {"finishable",
         Ground(),
         {"\"outcome\":\"finishable\"", "\"finishable\":true", "\"coins\":0", "\"cell\":null", "\"trap\":null",
          "\"complete\":true"},
         0},
        // Stopped by the wall: the farthest cell is the one before it, in the walking row.
        {"unfinishable",
         wall,
         {"\"outcome\":\"unfinishable\"", "\"finishable\":false", "\"frames\":0", "\"cell\":{\"col\":19,\"row\":7}",
          "\"presses\":[]", "\"trap\":{"},
         1},
        {"trap", arrow, {"\"outcome\":\"trap\"", "\"finishable\":true", "\"cell\":{\"col\":1", "\"motion\":"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write(Terrain(), c.back, 7);
        const JsonRun run = RunJson(folder_);
        ASSERT_GE(run.lines.size(), 2u);
        EXPECT_EQ(run.status, c.status);
        // A progress line comes first, then exactly one outcome line at the end.
        EXPECT_TRUE(Has(run.lines.front(),
                        "{\"type\":\"progress\",\"stage\":\"" + folder_.string() + "\",\"states\":1,\"frame\":0}"))
            << run.lines.front();
        for (std::size_t k = 0; k + 1 < run.lines.size(); ++k) EXPECT_TRUE(Has(run.lines[k], "\"type\":\"progress\""));
        EXPECT_TRUE(Has(run.last(), "{\"type\":\"outcome\","));
        for (const std::string& part : c.expected) EXPECT_TRUE(Has(run.last(), part)) << part << " in " << run.last();
        // The figures agree with the library's.
        const solver::SolveResult r = solver::SolveStage(folder_.string());
        EXPECT_TRUE(Has(run.last(), "\"frames\":" + std::to_string(r.frames) + ","));
        if (r.finishable) {
            std::string presses = "\"presses\":[";
            for (std::size_t k = 0; k < r.presses.size(); ++k) presses += (k ? "," : "") + std::to_string(r.presses[k]);
            EXPECT_TRUE(Has(run.last(), presses + "]")) << run.last();
        }
        if (r.finishable && r.trapStates > 0) {
            EXPECT_TRUE(Has(run.last(), "\"cell\":{\"col\":" + std::to_string(r.trapX / 32) +
                                            ",\"row\":" + std::to_string(r.trapY / 32) + "}"));
        }
    }
}

TEST_F(SmallStage, JsonReportsAStageThatCannotBeLoaded) {
    const JsonRun run = RunJson(folder_ / "nothing");
    ASSERT_EQ(run.lines.size(), 1u);
    EXPECT_TRUE(Has(run.last(), "{\"type\":\"error\",")) << run.last();
    EXPECT_TRUE(Has(run.last(), "\"message\":\""));
    EXPECT_EQ(run.status, 1);
}

// Every line is valid UTF-8 whatever the folder is called: bytes that are not UTF-8 become U+FFFD, in the
// outcome, the progress lines and the error message alike.
TEST_F(SmallStage, JsonStaysUtf8WhateverTheFolderIsCalled) {
    const fs::path odd = folder_.parent_path() / "t\xE9\xFF";
    fs::create_directories(odd);
    std::ofstream(odd / "map.txt", std::ios::binary) << " E  E\r\n E  E\r\n E  E\r\n";
    for (const fs::path& stage : {odd, odd / "nothing"}) {
        SCOPED_TRACE(stage.string());
        const JsonRun run = RunJson(stage);
        ASSERT_FALSE(run.lines.empty());
        for (const std::string& line : run.lines) {
            EXPECT_TRUE(utf8::isValid(line)) << line;
            EXPECT_TRUE(Has(line, "\"stage\":\"" + folder_.parent_path().string() + "/t\uFFFD\uFFFD")) << line;
        }
    }
}

// A press's window is the run of frames it can land in, the others staying, with the route still reaching a
// goal; the route's slack is its smallest window. Checked against single-press routes replayed frame by frame.
TEST_F(SmallStage, SlackIsTheRunOfFramesAPressCanLandInAndStillFinish) {
    // On flat ground walking finishes anyway: a press may land anywhere, the window is as wide as measured.
    write(Terrain(), Ground(), 7);
    int32_t goal = 0;
    solver::ReplayCoins(folder_.string(), {30}, 2000, goal);
    ASSERT_GT(goal, 0);
    const solver::RouteSlack loose = solver::MeasureSlack(folder_.string(), {30}, goal);
    EXPECT_EQ(loose.windowFrames, 2 * solver::kMaxShift + 1);
    EXPECT_EQ(loose.pressFrame, 30);
    EXPECT_EQ(loose.tightPresses, 1);

    // A wall two cells high across the way: only a jump from the right place gets over it.
    std::vector<std::string> back = Ground();
    back[5][19] = back[6][19] = 'A';  // map column 20, the walking row and the one above
    write(Terrain(), back, 7);
    std::vector<int32_t> finishing;
    for (int32_t f = 1; f <= 300; ++f) {
        solver::ReplayCoins(folder_.string(), {f}, 2000, goal);
        if (goal > 0) finishing.push_back(f);
    }
    ASSERT_FALSE(finishing.empty()) << "no single jump clears the wall";
    const int32_t press = finishing.front() + 1;
    const auto finishes = [&](int32_t f) { return std::count(finishing.begin(), finishing.end(), f) > 0; };
    ASSERT_TRUE(finishes(press)) << "a window of one frame: pick a wider wall";
    int32_t expected = 1;
    for (int32_t d = 1; d <= solver::kMaxShift && finishes(press - d); ++d) ++expected;
    for (int32_t d = 1; d <= solver::kMaxShift && finishes(press + d); ++d) ++expected;
    solver::ReplayCoins(folder_.string(), {press}, 2000, goal);
    const solver::RouteSlack tight = solver::MeasureSlack(folder_.string(), {press}, goal);
    EXPECT_EQ(tight.windowFrames, expected);
    EXPECT_LT(tight.windowFrames, 2 * solver::kMaxShift + 1);
    EXPECT_EQ(tight.pressFrame, press);
    EXPECT_EQ(tight.tightPresses, 1);
    EXPECT_LT(tight.heroX, 20 * 32) << "the hero is before the wall when it jumps";
}

// The game's settings as options or from a hop4.ini: the figures are those of the library at those settings,
// the milliseconds those of the given 動作レート (a frame lasts 動作レート + 1 ms), and the slack is in the JSON.
TEST_F(SmallStage, JsonTakesTheGamesSettingsAndReportsTheSlack) {
    write(Terrain(), Ground(), 7);
    const fs::path ini = folder_.parent_path() / "hop4.ini";
    std::ofstream(ini, std::ios::binary)
        << "[\x90\xdd\x92\xe8]\r\n\x88\xda\x93\xae\x91\xac\x93\x78=6\r\n";  // [設定] 移動速度=6
    struct Case {
        std::vector<std::string> options;
        int32_t speed, jump, rate;
    };
    const Case cases[] = {{{}, 8, 18, 50},
                          {{"--speed", "6", "--jump", "20", "--rate", "75"}, 6, 20, 75},
                          {{"--ini", ini.string()}, 6, 18, 50},
                          {{"--ini", ini.string(), "--speed", "4"}, 4, 18, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.options));
        const JsonRun run = RunJson(folder_, c.options);
        ASSERT_FALSE(run.lines.empty());
        EXPECT_EQ(run.status, 0);
        EXPECT_TRUE(Has(run.last(), ",\"settings\":{\"speed\":" + std::to_string(c.speed) + ",\"jump\":" +
                                        std::to_string(c.jump) + ",\"rate\":" + std::to_string(c.rate) + "}"))
            << run.last();
        solver::SolveOptions options;
        options.moveSpeed = c.speed;
        options.jumpPower = c.jump;
        const solver::SolveResult r = solver::SolveStage(folder_.string(), options);
        ASSERT_TRUE(r.finishable);
        EXPECT_TRUE(Has(run.last(), "\"frames\":" + std::to_string(r.frames) + ",")) << run.last();
        const solver::RouteSlack slack = solver::MeasureSlack(folder_.string(), r.presses, r.frames, options);
        EXPECT_TRUE(Has(run.last(), ",\"slack\":{\"frames\":" + std::to_string(slack.windowFrames) +
                                        ",\"ms\":" + std::to_string(slack.windowFrames * (c.rate + 1)) +
                                        ",\"press\":" + std::to_string(slack.pressFrame) + ","))
            << run.last();
    }
    // A value that is no whole number or a settings file that is not there: nothing is solved.
    const std::vector<std::string> refused[] = {{"--speed", "fast"}, {"--rate"}, {"--ini", "/nonexistent/hop4.ini"}};
    for (const std::vector<std::string>& bad : refused) {
        const JsonRun run = RunJson(folder_, bad);
        EXPECT_EQ(run.status, 2) << testing::PrintToString(bad);
        EXPECT_TRUE(run.lines.empty()) << testing::PrintToString(bad);
    }
}

}  // namespace
