// hop4 and hop4-trace started as real programs, from a program folder of their own, with SDL's dummy
// drivers: the second copy, failures with their messages, settings beside the program, the trace format.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "child_process.h"
#include "game_folder.h"
#include "sjis.h"
#include "temp_folder.h"
#include "wait_for.h"

namespace {

// A started program, and the files its output goes to.
struct Child {
    std::unique_ptr<ChildProcess> process;
    pid_t pid = -1;
    std::string out, err;
};

std::string readFile(const std::string& path) { return readBytes(path); }

// Starts `argv` in `cwd`, output to files in `outDir`.
Child start(const std::vector<std::string>& argv, const std::string& cwd, const std::string& outDir,
            const std::string& tag) {
    Child c;
    c.process = std::make_unique<ChildProcess>(
        ChildProcess::Options{.argv = argv, .workingFolder = cwd, .outputFolder = outDir, .tag = tag});
    c.pid = c.process->pid();
    c.out = c.process->outputPath();
    c.err = c.process->errorsPath();
    return c;
}

// The exit status, or -1 when the program has not ended within `seconds` (it is then killed).
int finish(Child& c, int seconds = 60) {
    const int status = c.process->waitForExit(std::chrono::seconds(seconds));
    if (status == -1) c.process.reset();
    return status;
}

class Programs : public ::testing::Test {
protected:
    TempFolder dir;
    std::string program = dir.path() + "/game";  // the program folder
    std::string elsewhere = dir.path() + "/elsewhere";
    std::string hop4 = program + "/hop4";

    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::unsetenv("HOP4_WINDOWED");
        gamefolder::MakeProgramFolder(program);
        gamefolder::MakeStage(program, "草原", maptext::Stage::GoalAtStart());
        std::filesystem::create_directories(elsewhere);
        // A copy of the program: it finds its data and settings beside itself.
        std::filesystem::copy_file(std::string(std::getenv("HOP4_SUITE_DIR")) + "/hop4", hop4);
    }
    int run(const std::vector<std::string>& argv, Child& c, const std::string& tag) {
        c = start(argv, elsewhere, dir.path(), tag);
        return c.pid > 0 ? finish(c) : -2;
    }
};

TEST_F(Programs, AStageThatIsNotThereEndsWithAMessageNamingItAfterTheSettingsAreWritten) {
    Child c;
    EXPECT_EQ(run({hop4, "無い"}, c, "missing"), 1);
    EXPECT_NE(readFile(c.err).find(program + "/data/無い"), std::string::npos) << readFile(c.err);
    EXPECT_TRUE(std::filesystem::exists(program + "/hop4.ini"));  // beside the program, not in the working folder
    EXPECT_FALSE(std::filesystem::exists(elsewhere + "/hop4.ini"));
}

// A caregiver switches settings on without a text editor: each --set writes its key and the game reads it; a key
// the game does not know or a value of the wrong kind is refused and leaves the file as it was.
TEST_F(Programs, SetWritesOneKeyOfTheSettingsAndRefusesWhatTheGameCannotRead) {
    const std::string ini = program + "/hop4.ini";
    maptext::WriteSjis(ini, "[設定]\r\n移動速度=6\r\n; メモ\r\n");
    Child c;
    EXPECT_EQ(run({hop4, "--set", "長押しメニュー=3000", "--set", "リピート無視=True"}, c, "set"), 0) << readFile(c.err);
    EXPECT_NE(readFile(c.out).find("長押しメニュー=3000"), std::string::npos) << readFile(c.out);
    const std::string written = sjis::decode(readFile(ini));
    EXPECT_EQ(written.rfind("[設定]\r\n移動速度=6\r\n長押しメニュー=3000", 0), 0u) << written;
    EXPECT_NE(written.find("リピート無視=True"), std::string::npos) << written;
    EXPECT_NE(written.find("; メモ"), std::string::npos) << "other lines stay";

    const std::pair<std::string, std::string> refused[] = {
        {"速さ=3", "速さ"}, {"長押しメニュー=長い", "長押しメニュー"}, {"リピート無視=yes", "True or False"},
        {"移動速度", "KEY=VALUE"}, {"放置メニュー=99999999999", "a whole number"}};
    for (const auto& [assignment, named] : refused) {
        Child bad;
        EXPECT_EQ(run({hop4, "--set", assignment}, bad, "bad"), 1) << assignment;
        EXPECT_NE(readFile(bad.err).find(named), std::string::npos) << readFile(bad.err);
        EXPECT_EQ(sjis::decode(readFile(ini)), written) << assignment;
    }
}

TEST_F(Programs, ABadSettingEndsTheStartUpNamingKeyAndValue) {
    maptext::WriteSjis(program + "/hop4.ini", "[設定]\r\n情報表示=yes\r\n");
    Child c;
    EXPECT_EQ(run({hop4}, c, "badini"), 1);
    const std::string err = readFile(c.err);
    EXPECT_NE(err.find("情報表示"), std::string::npos) << err;
    EXPECT_NE(err.find("yes"), std::string::npos) << err;
}

// A second copy says on stderr that the first runs, naming its process, wakes it and ends; the first is not
// harmed by being woken and still ends as asked.
TEST_F(Programs, ASecondCopyNamesTheFirstAndEndsAndTheFirstEndsWhenAskedToClose) {
    // Without input the first copy waits on the stage intro for ever.
    Child first = start({hop4, "草原"}, elsewhere, dir.path(), "first");
    ASSERT_GT(first.pid, 0);
    const std::string ini = program + "/hop4.ini";
    // The first copy writes its six settings one by one: wait until the last of them is there.
    const std::string lastKey = sjis::encode("特殊キー処理=");
    WaitFor([&] { return readFile(ini).find(lastKey) != std::string::npos; }, std::chrono::seconds(30));
    ASSERT_NE(readFile(ini).find(lastKey), std::string::npos) << readFile(first.err);
    const std::string before = readFile(ini);
    const auto stamp = std::filesystem::last_write_time(ini);

    Child second;
    EXPECT_EQ(run({hop4}, second, "second"), 0);
    EXPECT_EQ(readFile(second.out), "");
    EXPECT_NE(readFile(second.err).find("（プロセス " + std::to_string(first.pid) + "）。その画面を前に出して"),
              std::string::npos)
        << readFile(second.err);
    EXPECT_EQ(readFile(ini), before);
    EXPECT_EQ(std::filesystem::last_write_time(ini), stamp);

    // A termination request closes the window: the game ends as with Esc, writing no log line.
    kill(first.pid, SIGTERM);
    EXPECT_EQ(finish(first, 30), 0) << readFile(first.err);
    for (const auto& entry : std::filesystem::directory_iterator(program)) {
        EXPECT_NE(entry.path().extension(), ".log");
    }
}

// A crash is said on stderr and the game dies of the same signal (its exit status and a core dump tell the
// truth); the handler runs on a stack of its own and waits on nothing.
TEST_F(Programs, ACrashIsSaidAndEndsTheGameWithTheSameSignal) {
    for (int sig : {SIGSEGV, SIGABRT}) {
        std::filesystem::remove(program + "/hop4.ini");  // made anew once the game runs
        Child game = start({hop4, "草原"}, elsewhere, dir.path(), "crash" + std::to_string(sig));
        ASSERT_GT(game.pid, 0);
        // The game waits on the stage intro once its settings are written.
        const std::string lastKey = sjis::encode("特殊キー処理=");
        WaitFor([&] { return readFile(program + "/hop4.ini").find(lastKey) != std::string::npos; },
                std::chrono::seconds(30));
        kill(game.pid, sig);
        EXPECT_EQ(finish(game, 30), 128 + sig) << readFile(game.err);
        EXPECT_NE(readFile(game.err).find("hop4: 異常終了します（シグナル " + std::to_string(sig) + "）\n"),
                  std::string::npos)
            << readFile(game.err);
    }
}

TEST_F(Programs, StageOptionsThatCannotBeReadEndAtOnceWithStatusTwo) {
    const std::string stage = elsewhere + "/試作";
    const std::vector<std::vector<std::string>> cases = {
        {hop4, "--stage"},
        {hop4, "--start", "1,2"},
        {hop4, "--stage", stage, "--start", "-1,2"},
        {hop4, "--stage", stage, "--start", "1;2"},
        {hop4, "--stage", stage, "--start", "1,2", "草原"},
        {hop4, "--replay", "3,9"},
        {hop4, "--stage", stage, "--replay", "9,3"},
        {hop4, "--test-play"},
    };
    for (const std::vector<std::string>& argv : cases) {
        Child c;
        EXPECT_EQ(run(argv, c, "badoption"), 2) << argv.back();
        const std::string err = readFile(c.err);
        EXPECT_EQ(err.rfind("hop4: ", 0), 0u) << err;
        EXPECT_NE(err.find("usage: "), std::string::npos) << err;
        EXPECT_FALSE(std::filesystem::exists(program + "/hop4.ini"));  // refused before the settings are read
    }
}

TEST_F(Programs, AStageFolderOutsideDataIsReadFromWhereItIs) {
    // The stage's pictures are there but its map is not: the error names the map in that folder.
    const std::string stage = elsewhere + "/試作";
    gamefolder::MakeStage(elsewhere, "試作", maptext::Stage::GoalAtStart());
    std::filesystem::rename(elsewhere + "/data/試作", stage);
    std::filesystem::remove(stage + "/map.txt");
    Child c;
    EXPECT_EQ(run({hop4, "--stage", "試作/", "--start", "3,4"}, c, "elsewhere"), 1);
    EXPECT_NE(readFile(c.err).find(stage + "/map.txt"), std::string::npos) << readFile(c.err);
}

TEST(Trace, PrintsOneTabSeparatedLinePerFrameUntilTheGoal) {
    const std::string trace = std::string(std::getenv("HOP4_SUITE_DIR")) + "/hop4-trace";
    const std::string stage = std::string(std::getenv("HOP4_TEST_DATA")) + "/草原";
    TempFolder dir;
    Child c = start({trace, stage}, dir.path(), dir.path(), "trace");
    ASSERT_EQ(finish(c), 0) << readFile(c.err);
    std::istringstream out(readFile(c.out));
    std::vector<std::vector<std::string>> rows;
    for (std::string line; std::getline(out, line);) {
        std::vector<std::string> fields;
        std::size_t at = 0;
        for (std::size_t tab; (tab = line.find('\t', at)) != std::string::npos; at = tab + 1) {
            fields.push_back(line.substr(at, tab - at));
        }
        fields.push_back(line.substr(at));
        rows.push_back(fields);
    }
    ASSERT_GT(rows.size(), 10u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        ASSERT_EQ(rows[i].size(), 16u) << i;
        EXPECT_EQ(rows[i][0], std::to_string(i + 1));
        for (int f : {3, 4}) EXPECT_EQ(rows[i][f].size() - rows[i][f].find('.'), 5u) << rows[i][f];
        EXPECT_EQ(rows[i][15], i + 1 == rows.size() ? "1" : "0");  // stops at the frame that reaches the goal
    }
    EXPECT_EQ(rows[0][5], "歩行");
    EXPECT_EQ(rows[0][7], "ノーマル");
    EXPECT_EQ(rows.back()[8], "1");  // the coin on the way

    // --replay plays the list hop4-solve prints as a route, frame for frame as --press does with it.
    Child pressed = start({trace, stage, "--frames", "60", "--press", "2,9,30"}, dir.path(), dir.path(), "pressed");
    Child replayed = start({trace, stage, "--frames", "60", "--replay", "2,9,30"}, dir.path(), dir.path(), "replayed");
    ASSERT_EQ(finish(pressed), 0);
    ASSERT_EQ(finish(replayed), 0);
    EXPECT_EQ(readFile(replayed.out), readFile(pressed.out));

    // --frames limits the run; a press lands before its frame; bad arguments are refused.
    Child limited = start({trace, stage, "--frames", "5", "--press", "2", "--speed", "8", "--jump", "18"}, dir.path(),
                          dir.path(), "limited");
    ASSERT_EQ(finish(limited), 0);
    const std::string five = readFile(limited.out);
    EXPECT_EQ(std::count(five.begin(), five.end(), '\n'), 5);
    std::istringstream lines(five);
    std::string l1, l2;
    std::getline(lines, l1);
    std::getline(lines, l2);
    EXPECT_NE(l2.find("\tジャンプ\t"), std::string::npos) << l2;
    for (const std::vector<std::string>& bad :
         std::vector<std::vector<std::string>>{{trace},
                                               {trace, stage, "--press", "0"},
                                               {trace, stage, "--frames"},
                                               {trace, stage, "--speed", "x"},
                                               {trace, stage, stage},
                                               {trace, stage, "--replay", "5,5"},
                                               {trace, stage, "--replay", "5", "--press", "6"}}) {
        Child b = start(bad, dir.path(), dir.path(), "bad");
        EXPECT_EQ(finish(b), 2);
    }
    Child missing = start({trace, dir.path() + "/無い"}, dir.path(), dir.path(), "missing");
    EXPECT_EQ(finish(missing), 1);
    EXPECT_NE(readFile(missing.err).find(dir.path() + "/無い"), std::string::npos);
}

}  // namespace

namespace {

std::string TraceProgram() { return std::string(std::getenv("HOP4_SUITE_DIR")) + "/hop4-trace"; }

// Flat ground under row 5 and nothing else, 40 cells wide: a hero placed in the air falls to it.
maptext::Stage OpenGround() {
    maptext::Stage s;
    s.width = 40;
    for (int c = 1; c <= s.width; ++c) s.back[{c, 6}] = "C";
    return s;
}

std::vector<std::string> TraceFields(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t at = 0;
    for (std::size_t tab; (tab = line.find('\t', at)) != std::string::npos; at = tab + 1)
        fields.push_back(line.substr(at, tab - at));
    fields.push_back(line.substr(at));
    return fields;
}

TEST(Trace, StartPlacesTheHeroAtRestInACellAndTheFirstFrameGoesOnFromThere) {
    TempFolder dir;
    const std::string stage = dir.path() + "/data/open";
    maptext::WriteSjis(stage + "/map.txt", OpenGround().text());
    auto trace = [&](std::vector<std::string> extra, const std::string& tag) {
        std::vector<std::string> argv = {TraceProgram(), stage};
        argv.insert(argv.end(), extra.begin(), extra.end());
        Child c = start(argv, dir.path(), dir.path(), tag);
        EXPECT_EQ(finish(c), 0) << readFile(c.err);
        return readFile(c.out);
    };
    // Cell (7, 5) is where a stage without a start row starts anyway: the same run to the last frame.
    EXPECT_EQ(trace({"--frames", "30"}, "plain"), trace({"--frames", "30", "--start", "7,5"}, "same"));

    // In the air over column 12: the first frame starts from (400, 112) at rest, the screen place 32 above.
    const std::vector<std::string> air = TraceFields(trace({"--start", "12,3", "--frames", "1"}, "air"));
    ASSERT_EQ(air.size(), 16u);
    EXPECT_EQ(air[1], "401");  // HeroX: 400 and the first step of walking
    EXPECT_EQ(air[2], "114");  // HeroY: 112 and the first step of falling
    EXPECT_EQ(air[3], "1.0000");
    EXPECT_EQ(air[4], "2.0000");
    EXPECT_EQ(air[9], "239");  // ScreenX from 400, held by the camera's bounds
    EXPECT_EQ(air[10], "82");  // ScreenY: 112 - 32 and the same step
    // Outside the map the first frame's bounds bring the hero in, as they do for any start.
    const std::vector<std::string> corner = TraceFields(trace({"--start", "0,0", "--frames", "1"}, "corner"));
    EXPECT_EQ(corner[1], "272");
    EXPECT_EQ(corner[2], "48");

    for (const char* bad : {"-1,3", "3", "3,x", "3,3,3", ""}) {
        Child b = start({TraceProgram(), stage, "--start", bad}, dir.path(), dir.path(), "bad");
        EXPECT_EQ(finish(b), 2) << bad;
        EXPECT_NE(readFile(b.err).find("--start takes COL,ROW"), std::string::npos) << readFile(b.err);
    }
}

}  // namespace
