// gridpen as its user runs it: the sanitizer build started as a real program on an X server of the test's
// own, a map opened through its open dialog, the header of the terrain layer edited, and the program ended
// by Ctrl+Q and by the window's close button, the save question answered both ways with the keyboard. It must end with
// status 0 and without a sanitizer's report, the map written only when the answer was to save.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "child_process.h"
#include "temp_folder.h"
#include "wait_for.h"
#include "x11_user.h"
#include "xvfb_server.h"

namespace {

testing::Environment* const xvfb = testing::AddGlobalTestEnvironment(new XvfbServer("1024x768x24", "xcb"));

using namespace std::chrono_literals;

class GridpenProgram : public testing::Test {
protected:
    TempFolder dir;
    std::string program = dir.file("program");  // a copy of the program, with its blank map beside it
    std::string map = dir.file("stage.txt");
    X11User user;

    void SetUp() override {
        ASSERT_TRUE(user.connected());
        std::filesystem::create_directories(program + "/data");
        std::filesystem::copy_file(GRIDPEN_PROGRAM, program + "/gridpen");
        std::filesystem::copy_file(std::filesystem::path(GRIDPEN_PROGRAM).parent_path() / "NewFile.TXT",
                                   program + "/NewFile.TXT");
        std::filesystem::copy_file(program + "/NewFile.TXT", map);
    }

    std::unique_ptr<ChildProcess> start() {
        return std::make_unique<ChildProcess>(ChildProcess::Options{
            {program + "/gridpen"}, dir.path(), {"HOME=" + dir.path()}, {}, dir.path(), "gridpen"});
    }

    // The one window of `gridpen` whose title holds `title` (and not `unlike`: every title ends with the
    // program's name), given the keyboard focus; 0 when none comes up.
    X11User::WindowId focusWindowTitled(ChildProcess& gridpen, const std::string& title,
                                        const std::string& unlike = "") {
        X11User::WindowId found = 0;
        WaitFor(
            [&] {
                for (X11User::WindowId w : user.windowsOf(gridpen.pid())) {
                    const std::string shown = user.titleOf(w);
                    if (shown.find(title) != std::string::npos &&
                        (unlike.empty() || shown.find(unlike) == std::string::npos))
                        found = w;
                }
                return found != 0;
            },
            30s);
        if (found) user.focus(found);
        return found;
    }

    // Opens `map` through the open dialog that comes up at the start; the editing window, focused.
    X11User::WindowId openMap(ChildProcess& gridpen) {
        if (!focusWindowTitled(gridpen, "開く")) return 0;
        user.type(map);
        user.press("Return");
        return focusWindowTitled(gridpen, "stage.txt");
    }

    // Types into the header field of the terrain layer (top right of the window, below the menu bar).
    void editHeader(X11User::WindowId window) {
        user.click(window, 440, kHeaderFieldY);
        user.press("End");
        user.type("abc");
    }

    // The save question that comes up over `window`, answered with the keyboard.
    void answer(ChildProcess& gridpen, X11User::WindowId window, const std::vector<std::string>& keys) {
        X11User::WindowId question = 0;
        WaitFor(
            [&] {
                for (X11User::WindowId w : user.windowsOf(gridpen.pid())) {
                    if (w != window) question = w;
                }
                return question != 0;
            },
            30s);
        ASSERT_NE(question, 0u) << "no save question came up";
        user.focus(question);
        for (const std::string& key : keys) user.press(key);
    }

    static constexpr int kHeaderFieldY = 38;
};

TEST_F(GridpenProgram, CtrlQWithTheOpenDialogCancelledEndsCleanly) {
    auto gridpen = start();
    ASSERT_NE(focusWindowTitled(*gridpen, "開く"), 0u) << gridpen->errors();
    user.press("Escape");
    ASSERT_NE(focusWindowTitled(*gridpen, "gridpen", "開く"), 0u) << gridpen->errors();
    user.press("ctrl+q");
    EXPECT_EQ(gridpen->waitForExit(30s), 0) << gridpen->errors();
    EXPECT_EQ(sanitizerReport(gridpen->errors()), "");
    EXPECT_EQ(readBytes(program + "/NewFile.TXT"), readBytes(map)) << "the blank map was written";
}

TEST_F(GridpenProgram, CtrlQAnsweredNotToSaveLeavesTheMapAsItWas) {
    const std::string before = readBytes(map);
    auto gridpen = start();
    const X11User::WindowId window = openMap(*gridpen);
    ASSERT_NE(window, 0u) << gridpen->errors();
    editHeader(window);
    user.focus(window);
    user.press("ctrl+q");
    answer(*gridpen, window, {"n"});  // いいえ(N)
    EXPECT_EQ(gridpen->waitForExit(30s), 0) << gridpen->errors();
    EXPECT_EQ(sanitizerReport(gridpen->errors()), "");
    EXPECT_EQ(readBytes(map), before);
}

TEST_F(GridpenProgram, TheCloseButtonAnsweredToSaveWritesTheEditedMap) {
    auto gridpen = start();
    const X11User::WindowId window = openMap(*gridpen);
    ASSERT_NE(window, 0u) << gridpen->errors();
    editHeader(window);
    user.close(window);
    answer(*gridpen, window, {"y"});  // はい(Y)
    EXPECT_EQ(gridpen->waitForExit(30s), 0) << gridpen->errors();
    EXPECT_EQ(sanitizerReport(gridpen->errors()), "");
    EXPECT_NE(readBytes(map).find("abc"), std::string::npos) << "the edited header was not saved";
}

}  // namespace
