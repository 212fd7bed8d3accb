// hop4 as its player runs it: the sanitizer build started as a real program in a window on an X server of
// the test's own, worked with the keyboard and ended the two ways a player ends it: Esc during play, and
// a one-stage run played to its end. Each must end with status 0 and without a sanitizer's report.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "child_process.h"
#include "game_folder.h"
#include "temp_folder.h"
#include "wait_for.h"
#include "x11_user.h"
#include "xvfb_server.h"

namespace {

testing::Environment* const xvfb = testing::AddGlobalTestEnvironment(new XvfbServer("1024x768x24"));

using namespace std::chrono_literals;

class Hop4OnX11 : public testing::Test {
protected:
    TempFolder dir;
    std::string program = dir.path() + "/game";  // the program folder: the game finds everything beside itself

    void SetUp() override {
        gamefolder::MakeProgramFolder(program);
        std::filesystem::copy_file(std::string(std::getenv("HOP4_SUITE_DIR")) + "/hop4", program + "/hop4");
        ASSERT_TRUE(user.connected());
    }

    std::unique_ptr<ChildProcess> start(const std::string& stage) {
        return std::make_unique<ChildProcess>(ChildProcess::Options{{program + "/hop4", stage},
                                                                    dir.path(),
                                                                    {"SDL_VIDEODRIVER=x11", "HOP4_WINDOWED=1"},
                                                                    {},
                                                                    dir.path(),
                                                                    "hop4"});
    }

    // The game's window, given the keyboard focus; 0 while it has none. It is looked for anew each time: a
    // presenter that falls back to another way of drawing may make its window again.
    X11User::WindowId focusedWindow(ChildProcess& game) {
        const std::vector<X11User::WindowId> windows = user.windowsOf(game.pid());
        if (windows.empty()) return 0;
        user.focus(windows.front());
        return windows.front();
    }

    bool logged() {
        for (const auto& entry : std::filesystem::directory_iterator(program)) {
            if (entry.path().extension() == ".log") return true;
        }
        return false;
    }

    X11User user;
};

TEST_F(Hop4OnX11, AOneStageRunPlayedToItsEndEndsWithStatusZeroAndItsLogLine) {
    gamefolder::MakeStage(program, "草原", maptext::Stage::GoalAtStart());
    auto game = start("草原");
    ASSERT_TRUE(WaitFor([&] { return focusedWindow(*game) != 0; }, 30s)) << game->errors();
    // A key leaves the intro, the first frame of play reaches the goal, a key leaves the result: the game
    // ends by itself. Keys are pressed until it has, however long each screen takes to come up.
    int status = -1;
    for (int i = 0; i < 120 && status < 0; ++i) {
        if (focusedWindow(*game)) user.press("space");
        status = game->waitForExit(500ms);
    }
    EXPECT_EQ(status, 0) << game->errors();
    EXPECT_EQ(sanitizerReport(game->errors()), "");
    EXPECT_TRUE(logged()) << "the finished stage has no play-log line";
}

TEST_F(Hop4OnX11, EscDuringPlayEndsTheGameWithStatusZeroAndNoLogLine) {
    // Long flat ground and no goal: play goes on until the player ends it.
    maptext::Stage endless;
    endless.width = 400;
    for (int c = 1; c <= endless.width; ++c) endless.back[{c, 6}] = "C";
    gamefolder::MakeStage(program, "草原", endless);
    auto game = start("草原");
    ASSERT_TRUE(WaitFor([&] { return focusedWindow(*game) != 0; }, 30s)) << game->errors();

    // The window is named after the stage from the moment play begins. Keys are pressed until it is: the
    // first one that arrives leaves the intro.
    auto title = [&] {
        const std::vector<X11User::WindowId> windows = user.windowsOf(game->pid());
        return windows.empty() ? std::string() : user.titleOf(windows.front());
    };
    bool playing = false;
    const auto until = std::chrono::steady_clock::now() + 120s;
    while (!playing && game->running() && std::chrono::steady_clock::now() < until) {
        if (focusedWindow(*game)) user.press("space");
        playing = WaitFor([&] { return title() == "草原"; }, 1s);
    }
    ASSERT_TRUE(playing) << "status " << game->waitForExit(0ms) << ", title " << title() << "\n" << game->errors();

    ASSERT_NE(focusedWindow(*game), 0u);
    user.press("Escape");
    EXPECT_EQ(game->waitForExit(30s), 0) << game->errors();
    EXPECT_EQ(sanitizerReport(game->errors()), "");
    EXPECT_FALSE(logged()) << "a stage left with Esc is not logged";
}

}  // namespace
