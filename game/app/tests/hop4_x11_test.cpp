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

// The window's title: the game's name, then the caption the game gives (the stage in play, the highlighted
// choice).
const std::string kGameName = "ころがれポム - ";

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

    std::string title(ChildProcess& game) {
        const std::vector<X11User::WindowId> windows = user.windowsOf(game.pid());
        return windows.empty() ? std::string() : user.titleOf(windows.front());
    }

    // Presses Space until play has begun (the window is named after the stage from then on): the first press
    // that arrives leaves the intro.
    bool pressUntilPlaying(ChildProcess& game, const std::string& stage) {
        const auto until = std::chrono::steady_clock::now() + 120s;
        while (game.running() && std::chrono::steady_clock::now() < until) {
            if (focusedWindow(game)) user.press("space");
            if (WaitFor([&] { return title(game) == kGameName + stage; }, 1s)) return true;
        }
        return false;
    }

    // Long flat ground and no goal: play goes on until the player ends it.
    static maptext::Stage endlessStage() {
        maptext::Stage endless;
        endless.width = 400;
        for (int c = 1; c <= endless.width; ++c) endless.back[{c, 6}] = "C";
        return endless;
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
    gamefolder::MakeStage(program, "草原", endlessStage());
    auto game = start("草原");
    ASSERT_TRUE(WaitFor([&] { return focusedWindow(*game) != 0; }, 30s)) << game->errors();
    ASSERT_TRUE(pressUntilPlaying(*game, "草原"))
        << "status " << game->waitForExit(0ms) << ", title " << title(*game) << "\n"
        << game->errors();

    ASSERT_NE(focusedWindow(*game), 0u);
    user.press("Escape");
    EXPECT_EQ(game->waitForExit(30s), 0) << game->errors();
    EXPECT_EQ(sanitizerReport(game->errors()), "");
    EXPECT_FALSE(logged()) << "a stage left with Esc is not logged";
}

// A one-switch player leaves: with 長押しメニュー on, Space held in play opens the choice (its highlighted item is
// the window's caption), and one press while やめる is highlighted ends the game with status 0 and no log line.
TEST_F(Hop4OnX11, HoldingSpaceOpensTheChoiceAndOnePressOnQuitEndsTheGame) {
    gamefolder::MakeStage(program, "草原", endlessStage());
    maptext::WriteSjis(program + "/hop4.ini", "[設定]\r\n長押しメニュー=3000\r\nメニュー送り=4000\r\n");
    auto game = start("草原");
    ASSERT_TRUE(WaitFor([&] { return focusedWindow(*game) != 0; }, 30s)) << game->errors();
    ASSERT_TRUE(pressUntilPlaying(*game, "草原")) << "status " << game->waitForExit(0ms) << "\n" << game->errors();

    ASSERT_NE(focusedWindow(*game), 0u);
    user.hold("space", true);
    const bool opened = WaitFor([&] { return title(*game) == kGameName + "続ける"; }, 60s);
    user.hold("space", false);
    ASSERT_TRUE(opened) << "title " << title(*game) << "\n" << game->errors();
    ASSERT_TRUE(WaitFor([&] { return title(*game) == kGameName + "やめる"; }, 60s)) << title(*game);
    user.press("space");
    EXPECT_EQ(game->waitForExit(30s), 0) << game->errors();
    EXPECT_EQ(sanitizerReport(game->errors()), "");
    EXPECT_FALSE(logged()) << "a stage left through the choice is not logged";
}

}  // namespace
