// The kel6 program with its real menu screens on an X server of the test's own: choosing an item with
// the mouse runs its block (a program started and waited for), no menu is shown meanwhile, the menu
// comes back when the program has ended, and the "stop" item ends the launcher.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "child_process.h"
#include "screen_fixture.h"
#include "wait_for.h"
#include "x11_user.h"
#include "xvfb_server.h"
// Xlib last: its macros (Bool, Status, True, False) would break the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

extern char** environ;

namespace {

testing::Environment* const xvfb = testing::AddGlobalTestEnvironment(new XvfbServer("1024x768x24", "xcb"));

using namespace std::chrono_literals;

class Kel6MenuProgram : public testing::Test {
protected:
    void SetUp() override {
        dpy = XOpenDisplay(nullptr);
        ASSERT_NE(dpy, nullptr);
        // The launcher's windows come and go while the test looks at them: a window gone between two
        // requests is no fault (Xlib's own handler would end the test program).
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    }
    void TearDown() override {
        kel6.reset();
        otherProgram.reset();
        if (dpy) XCloseDisplay(dpy);
    }

    void start(const std::string& menu) {
        // No session bus for the launcher: without this, libdbus would try to start one through dbus-launch.
        kel6 = std::make_unique<ChildProcess>(
            ChildProcess::Options{{KEL6_BINARY, menu},
                                  dir.path(),
                                  {"DBUS_SESSION_BUS_ADDRESS=unix:path=" + dir.file("no-bus")},
                                  {},
                                  dir.path(),
                                  "kel6"});
        ASSERT_TRUE(kel6->started());
    }

    // Whether the picture menu's window ("ＫＥＬ") is shown on the screen now.
    bool menuShown() { return menuWindow() != None; }
    Window menuWindow() { return windowTitled("ＫＥＬ"); }
    bool windowShown(const std::string& title) { return windowTitled(title) != None; }

    // The window titled `title` shown on the screen now, None when there is none.
    Window windowTitled(const std::string& title) {
        for (const X11User::WindowId window : user.shownWindows()) {
            // The desktop shows a caption with the program's name after it.
            const std::string caption = user.titleOf(window);
            if (caption == title || caption == title + " — kel6") return window;
        }
        return None;
    }

    void click(unsigned button) {
        XTestFakeMotionEvent(dpy, 0, 500, 400, CurrentTime);
        XTestFakeButtonEvent(dpy, button, True, CurrentTime);
        XSync(dpy, False);
        std::this_thread::sleep_for(40ms);
        XTestFakeButtonEvent(dpy, button, False, CurrentTime);
        XSync(dpy, False);
        std::this_thread::sleep_for(40ms);
    }

    // The exit status once the program has ended, -1 when it is still running after `limit`.
    int exitStatus(std::chrono::milliseconds limit) { return kel6->waitForExit(limit); }

    // On to item 2 (the right button) and chosen (the left one), until the launcher ends; its exit status, -1
    // when it is still running after a minute. A window can be mapped a moment before it takes presses (a busy
    // machine shows it): a lost click leaves the launcher running or chooses item 1 again, whose block ends
    // with the menu shown anew, so the two clicks are tried again on the menu as it then stands.
    int chooseItemTwo() {
        int status = -1;
        const auto end = std::chrono::steady_clock::now() + 60s;
        while (status < 0 && std::chrono::steady_clock::now() < end) {
            if (WaitFor([&] { return menuShown(); })) {
                click(3);
                click(1);
            }
            status = exitStatus(3s);
        }
        return status;
    }

    // How many pixels of the notice's text colour the lowest eighth of the menu window shows now.
    int noticeTextPixels() {
        const Window w = menuWindow();
        XWindowAttributes a;
        if (w == None || !XGetWindowAttributes(dpy, w, &a)) return 0;
        const int bandTop = a.height - a.height / 8;
        XImage* image = XGetImage(dpy, w, 0, bandTop, a.width, a.height - bandTop, AllPlanes, ZPixmap);
        if (!image) return 0;
        int count = 0;
        for (int y = 0; y < image->height; ++y) {
            for (int x = 0; x < image->width; ++x) {
                const unsigned long p = XGetPixel(image, x, y);
                const int r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
                if (r > 200 && g > 170 && g < 240 && b > 80 && b < 160) ++count;
            }
        }
        XDestroyImage(image);
        return count;
    }

    // Chooses item 1, highlighted at the start, until its block has made `file`; false after 30 s. A window can
    // be mapped a moment before it takes presses (a busy machine shows it), so the click is tried again while
    // the menu stays up and the block has not run.
    bool chooseItemOneUntilFileExists(const std::string& file) {
        const auto ran = [&] { return std::filesystem::exists(file); };
        return WaitFor(
            [&] {
                if (!ran() && menuShown()) click(1);
                return ran();
            },
            30s);
    }

    // The X server's screen saver time-out now.
    int screenSaverTimeout() {
        int timeout, interval, blanking, exposures;
        XGetScreenSaver(dpy, &timeout, &interval, &blanking, &exposures);
        return timeout;
    }

    TempDir dir;  // a lower-case name, as the menu's commands hold it
    Display* dpy = nullptr;
    X11User user;
    std::unique_ptr<ChildProcess> kel6;
    std::unique_ptr<ChildProcess> otherProgram;  // a window of another program, when the test starts one
};

TEST_F(Kel6MenuProgram, AChosenItemRunsItsProgramAndTheMenuComesBackUntilStop) {
    writeSjisFile(dir.file("menu.ini"),
                  {"[Kel6]", "Interval1=0", "GType=Fz", "Kel_Gc_Max=2", "[HM1.4]", "1_Text=遊ぶ", "1_DVC=*play",
                   "2_Text=終了", "2_DVC=stop", "[DVC]", "\\1=*play", "\\2=exerunwait touch " + dir.file("ran"),
                   "\\3=exerunwait sleep 1", "\\4=return", "\\5=code_end"});
    start(dir.file("menu.ini"));
    ASSERT_TRUE(WaitFor([&] { return menuShown(); })) << "the picture menu did not come up";

    ASSERT_TRUE(chooseItemOneUntilFileExists(dir.file("ran"))) << "the block did not run";
    EXPECT_FALSE(menuShown()) << "a menu is shown while its program runs";
    ASSERT_TRUE(WaitFor([&] { return menuShown(); })) << "the menu did not come back";

    // Item 2 is "stop".
    EXPECT_EQ(chooseItemTwo(), 0) << kel6->errors();
    EXPECT_EQ(sanitizerReport(kel6->errors()), "");
}

// A program that cannot be started is said: a line on stderr naming it, a notice on the menu that comes back,
// and the block goes on; the menu still chooses its other items.
TEST_F(Kel6MenuProgram, AProgramThatCannotStartIsNamedOnStderrAndOnTheMenu) {
    writeSjisFile(dir.file("menu.ini"),
                  {"[Kel6]", "Interval1=0", "GType=Fz", "Kel_Gc_Max=2", "[HM1.4]", "1_Text=遊ぶ", "1_DVC=*play",
                   "2_Text=終了", "2_DVC=stop", "[DVC]", "\\1=*play", "\\2=exerun /nowhere/hpo4",
                   "\\3=exerunwait touch " + dir.file("ran"), "\\4=return", "\\5=code_end"});
    start(dir.file("menu.ini"));
    ASSERT_TRUE(WaitFor([&] { return menuShown(); })) << "the picture menu did not come up";
    ASSERT_TRUE(chooseItemOneUntilFileExists(dir.file("ran")))
        << "the block did not go on after the program that could not start";
    ASSERT_TRUE(WaitFor([&] { return menuShown() && noticeTextPixels() > 20; }))
        << "the menu came back without the notice";

    EXPECT_EQ(chooseItemTwo(), 0) << kel6->errors();
    const std::string errors = kel6->errors();
    const std::string line = "「hpo4」を始められません: ファイルがありません (/nowhere/hpo4)";
    EXPECT_NE(errors.find(line), std::string::npos) << errors;
    EXPECT_EQ(errors.find(line), errors.rfind(line)) << "said more than once: " << errors;
    EXPECT_EQ(sanitizerReport(errors), "");
}

// A kiosk's service manager or Ctrl+C ends the launcher as its stop item does: the menu closes, the screen
// saver setting is given back, status 0, nothing reported by the sanitizers.
TEST_F(Kel6MenuProgram, SigtermEndsTheLauncherAsStopDoesWhetherTheMenuIsShownOrAProgramRuns) {
    writeSjisFile(dir.file("menu.ini"),
                  {"[Kel6]", "Interval1=0", "GType=Fz", "Kel_Gc_Max=1", "[HM1.4]", "1_Text=待つ", "1_DVC=*wait",
                   "[DVC]", "\\1=*wait", "\\2=exerunwait touch " + dir.file("waiting"), "\\3=exerunwait sleep 600",
                   "\\4=exerunwait touch " + dir.file("after"), "\\5=return", "\\6=code_end"});
    for (const bool whileWaiting : {false, true}) {
        XSetScreenSaver(dpy, 600, 30, DontPreferBlanking, AllowExposures);
        XSync(dpy, False);
        start(dir.file("menu.ini"));
        ASSERT_TRUE(WaitFor([&] { return menuShown(); }, 30s)) << kel6->errors();
        ASSERT_TRUE(WaitFor([&] { return screenSaverTimeout() == 0; })) << "the screen saver was not turned off";
        if (whileWaiting) {
            // Item 1's block starts a program that runs for ten minutes and waits for it.
            ASSERT_TRUE(chooseItemOneUntilFileExists(dir.file("waiting")));
        }
        // The program waited for goes on when the launcher ends; the test ends it afterwards.
        std::ifstream childrenFile("/proc/" + std::to_string(kel6->pid()) + "/task/" + std::to_string(kel6->pid()) +
                                   "/children");
        std::vector<pid_t> children;
        for (pid_t child; childrenFile >> child;) children.push_back(child);
        kel6->signal(SIGTERM);
        EXPECT_EQ(exitStatus(30s), 0) << (whileWaiting ? "waiting: " : "menu: ") << kel6->errors();
        for (pid_t child : children) ::kill(child, SIGKILL);
        EXPECT_EQ(sanitizerReport(kel6->errors()), "");
        EXPECT_EQ(screenSaverTimeout(), 600) << "the screen saver setting was not given back";
        EXPECT_FALSE(std::filesystem::exists(dir.file("after"))) << "the block went on after the request";
    }
}

// On an X server without a window manager the focus falls to the root when the menu goes, and a key stroke
// would go to whatever lies under the pointer. The launcher hands the focus to the top-most window of another
// program instead: the key reaches it, though the pointer is elsewhere.
TEST_F(Kel6MenuProgram, AKeySentAfterTheMenuHidesReachesAnotherProgramsWindowNotUnderThePointer) {
    const std::string record = dir.file("keys.txt");
    otherProgram = std::make_unique<ChildProcess>(
        ChildProcess::Options{{KEL6_KEY_WINDOW, record}, dir.path(), {}, {}, dir.path(), "key_window"});
    ASSERT_TRUE(otherProgram->started());
    auto recorded = [&] {
        std::ifstream in(record);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    ASSERT_TRUE(WaitFor([&] { return recorded() == "shown\n"; })) << "the other program's window did not come up";

    const std::string sent = dir.file("sent");  // left by the block after its key
    writeSjisFile(dir.file("menu.ini"), {"[Kel6]", "Interval1=0", "GType=Fz", "Kel_Gc_Max=2", "[HM1.4]", "1_Text=キー",
                                         "1_DVC=*keys", "2_Text=終了", "2_DVC=stop", "[DVC]", "\\1=*keys", "\\2=key 1",
                                         "\\3=exerunwait touch " + sent, "\\4=return", "\\5=code_end"});
    start(dir.file("menu.ini"));
    ASSERT_TRUE(WaitFor([&] { return menuShown(); })) << "the picture menu did not come up";
    // The click lands on the menu in the middle of the screen, far from the other window at the top left, and
    // the pointer stays there. A click lost on a window mapped a moment before it takes presses is tried again,
    // but only once the launcher has had time to hide the menu for it; a click that ran the block is known by the
    // file the block leaves after its key (the other program may write the key down only after the menu is back).
    ASSERT_TRUE(WaitFor(
        [&] {
            if (!std::filesystem::exists(sent) && menuShown()) {
                click(1);
                WaitFor([&] { return !menuShown() || std::filesystem::exists(sent); }, 5s);
            }
            return std::filesystem::exists(sent);
        },
        60s))
        << "the block did not run";
    ASSERT_TRUE(WaitFor([&] { return recorded() != "shown\n"; })) << "the key did not reach the other program's window";
    EXPECT_EQ(recorded(), "shown\n1\n");

    EXPECT_EQ(chooseItemTwo(), 0) << kel6->errors();  // "stop"
    EXPECT_EQ(sanitizerReport(kel6->errors()), "");
}

// A menu file named that does not exist: the launcher says so on the screen for a few seconds (a key ends the
// notice sooner) and on stderr, ends with status 2, and makes no file.
TEST_F(Kel6MenuProgram, AMenuThatDoesNotExistIsSaidOnTheScreenAndRefused) {
    start(dir.file("motto.ini"));
    ASSERT_TRUE(WaitFor([&] { return windowShown("kel6"); }, 30s)) << "no notice came up: " << kel6->errors();
    EXPECT_FALSE(menuShown());
    EXPECT_EQ(exitStatus(1s), -1) << "the notice did not stay";
    EXPECT_EQ(exitStatus(60s), 2) << kel6->errors();
    EXPECT_NE(kel6->errors().find("motto.ini」がありません"), std::string::npos) << kel6->errors();
    EXPECT_FALSE(std::filesystem::exists(dir.file("motto.ini")));
    EXPECT_EQ(sanitizerReport(kel6->errors()), "");
}

}  // namespace
