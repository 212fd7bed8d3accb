// The kel6 program as a native Wayland client, on a weston compositor of the test's own and with no X
// display in its environment: Qt's Wayland platform is taken, the menu window comes up, the keys go to
// the virtual keyboard, and "stop" chosen with the pointer ends the launcher with status 0.
// Weston's headless back end has no input devices at all, so it shows the window but nothing can be
// chosen there; the choice is made on weston's X11 back end, whose window on the test's Xvfb server
// passes the X pointer on to weston's seat.
#include <sys/stat.h>

#include <chrono>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

#include "screen_fixture.h"
#include "wait_for.h"
#include "weston_compositor.h"
#include "xvfb_server.h"
// Xlib last: its macros (Bool, Status, True, False) would break the headers above.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {

testing::Environment* const xvfb = testing::AddGlobalTestEnvironment(new XvfbServer("1024x768x24", "xcb"));

using namespace std::chrono_literals;

class Kel6OnWayland : public testing::Test {
protected:
    // Starts kel6 with the menu `lines` as a client of `weston`: no X display, no Qt platform chosen, no
    // session bus (so the test's machine's own desktop is left alone).
    void start(const WestonCompositor& weston, const std::vector<std::string>& lines) {
        writeSjisFile(dir.file("menu.ini"), lines);
        ChildProcess::Options options = weston.client({KEL6_BINARY, dir.file("menu.ini")});
        options.setEnv.push_back("DBUS_SESSION_BUS_ADDRESS=unix:path=" + dir.file("no-bus"));
        options.outputFolder = dir.path();
        options.tag = "kel6";
        kel6.emplace(options);
        ASSERT_TRUE(kel6->started());
    }

    bool menuShown(const WestonCompositor& weston) {
        return weston.sceneGraph().find("top-level window 'ＫＥＬ — kel6' of org.hop4suite.kel6") != std::string::npos;
    }

    // The exit status once kel6 has ended (128 + the signal that ended it); -1 when it is still running after
    // `limit`.
    int exitStatus(std::chrono::milliseconds limit) { return kel6->waitForExit(limit); }

    std::string errors() { return kel6->errors(); }

    TempDir dir;
    std::optional<ChildProcess> kel6;
};

TEST_F(Kel6OnWayland, OnAHeadlessCompositorTheMenuComesUpAsAWaylandWindow) {
    WestonCompositor weston(WestonCompositor::Backend::Headless);
    ASSERT_TRUE(weston.running()) << "weston with its headless back end does not start:\n" << weston.log();
    start(weston, {"[Kel6]", "Interval1=0", "GType=Fz", "Kel_Gc_Max=1", "[HM1.4]", "1_Text=終了", "1_DVC=stop"});
    EXPECT_TRUE(WaitFor([&] { return menuShown(weston); }, 15s)) << weston.sceneGraph() << errors();
    EXPECT_EQ(exitStatus(0ms), -1) << "kel6 ended on its own: " << errors();
    const std::string err = errors();
    EXPECT_EQ(err.find("no display to show the menu"), std::string::npos) << err;
    // A Wayland session takes the virtual keyboard; a machine without /dev/uinput is told so.
    struct stat st {};
    if (::stat("/dev/uinput", &st) != 0) {
        EXPECT_NE(err.find("cannot open /dev/uinput"), std::string::npos) << err;
    }
}

TEST_F(Kel6OnWayland, StopChosenWithThePointerEndsTheLauncherWithStatusZero) {
    WestonCompositor weston(WestonCompositor::Backend::X11);
    ASSERT_TRUE(weston.running()) << "weston with its X11 back end does not start:\n" << weston.log();
    start(weston, {"[Kel6]", "Interval1=0", "GType=Fz", "Kel_Gc_Max=2", "[HM1.4]", "1_Text=終了", "1_DVC=stop",
                   "2_Text=待つ", "2_DVC=*wait", "[DVC]", "\\1=*wait", "\\2=return", "\\3=code_end"});
    ASSERT_TRUE(WaitFor([&] { return menuShown(weston); }, 15s)) << weston.sceneGraph() << errors();

    // Left clicks on weston's window (800 x 600 at the top left of the X screen), over the menu, until the
    // launcher ends: the window may be listed before it takes presses. Before each click the pointer leaves
    // weston's window and enters it again at the click's place, so weston's pointer is where the X pointer
    // is, wherever that started (weston reads the place only when the pointer enters its window).
    Display* dpy = XOpenDisplay(nullptr);
    ASSERT_NE(dpy, nullptr);
    int status = -1;
    for (int i = 0; i < 30 && status == -1; ++i) {
        XTestFakeMotionEvent(dpy, 0, 1000, 700, CurrentTime);
        XSync(dpy, False);
        std::this_thread::sleep_for(100ms);
        XTestFakeMotionEvent(dpy, 0, 400, 350, CurrentTime);
        XSync(dpy, False);
        std::this_thread::sleep_for(100ms);
        XTestFakeButtonEvent(dpy, 1, True, CurrentTime);
        XSync(dpy, False);
        std::this_thread::sleep_for(100ms);
        XTestFakeButtonEvent(dpy, 1, False, CurrentTime);
        XSync(dpy, False);
        status = exitStatus(500ms);
    }
    XCloseDisplay(dpy);
    EXPECT_EQ(status, 0) << errors() << weston.sceneGraph();
}

}  // namespace
