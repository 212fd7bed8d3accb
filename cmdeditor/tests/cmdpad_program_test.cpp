// cmdpad as its user runs it: the sanitizer build started as a real program on an X server of the test's
// own, a line typed into its box, FileSave pressed, and the window closed by its close button. It must end
// with status 0 and without a sanitizer's report, having written the line.
#include <gtest/gtest.h>

#include <chrono>

#include "child_process.h"
#include "sjis.h"
#include "temp_folder.h"
#include "wait_for.h"
#include "x11_user.h"
#include "xvfb_server.h"

namespace {

testing::Environment* const xvfb = testing::AddGlobalTestEnvironment(new XvfbServer("1024x768x24", "xcb"));

using namespace std::chrono_literals;

TEST(CmdpadProgram, ALineTypedAndSavedIsWrittenAndClosingTheWindowEndsCleanly) {
    TempFolder dir;
    const std::string menu = dir.file("menu.ini");
    writeBytes(menu, sjis::encode("[Kel6]\r\nGType=Fz\r\n[DVC]\r\n\\1=*a\r\n\\2=return\r\n\\3=code_end\r\n"));
    ChildProcess cmdpad({{CMDPAD_PROGRAM, menu}, dir.path(), {}, {}, dir.path(), "cmdpad"});
    ASSERT_TRUE(cmdpad.started());

    X11User user;
    ASSERT_TRUE(user.connected());
    ASSERT_TRUE(WaitFor([&] { return !user.windowsOf(cmdpad.pid()).empty(); }, 30s)) << cmdpad.errors();
    const X11User::WindowId window = user.windowsOf(cmdpad.pid()).front();
    // The window may be mapped a moment before its widgets are laid out and take input.
    ASSERT_TRUE(WaitFor([&] { return user.boxOf(window).width > 300; }, 10s));
    const X11User::Box box = user.boxOf(window);

    // The three buttons share the top edge in thirds; the box fills the rest below them.
    user.focus(window);
    user.click(window, box.width / 2, box.height / 2);
    user.press("ctrl+End");
    user.press("Return");
    user.type("beep");
    user.click(window, box.width * 5 / 6, 12);  // FileSave
    ASSERT_TRUE(WaitFor([&] { return sjis::decode(readBytes(menu)).find("beep") != std::string::npos; }, 20s))
        << sjis::decode(readBytes(menu)) << cmdpad.errors();

    user.close(window);
    EXPECT_EQ(cmdpad.waitForExit(30s), 0) << cmdpad.errors();
    EXPECT_EQ(sanitizerReport(cmdpad.errors()), "");
    const std::string saved = sjis::decode(readBytes(menu));
    EXPECT_NE(saved.find("=beep"), std::string::npos) << saved;
    EXPECT_NE(saved.find("GType=Fz"), std::string::npos) << "the other sections are kept:\n" << saved;
}

}  // namespace
