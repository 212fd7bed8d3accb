// The kel6 program as a native Wayland client, on a weston compositor of the test's own and with no X
// display in its environment: Qt's Wayland platform is taken, the menu window comes up, the keys go to
// the virtual keyboard, and "stop" chosen with the pointer ends the launcher with status 0.
// Weston's headless back end has no input devices at all, so it shows the window but nothing can be
// chosen there; the choice is made on weston's X11 back end, whose window on the test's Xvfb server
// passes the X pointer on to weston's seat.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "screen_fixture.h"
#include "wait_for.h"
#include "weston_compositor.h"
#include "xvfb_server.h"
// Xlib last: its macros (Bool, Status, True, False) would break the headers above.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

extern char** environ;

namespace {

testing::Environment* const xvfb = testing::AddGlobalTestEnvironment(new XvfbServer("1024x768x24", "xcb"));

using namespace std::chrono_literals;

std::string slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class Kel6OnWayland : public testing::Test {
protected:
    void TearDown() override {
        if (pid > 0) {
            ::kill(pid, SIGTERM);
            ::waitpid(pid, nullptr, 0);
        }
    }

    // Starts kel6 with the menu `lines` as a client of `weston`: no X display, no Qt platform chosen, no
    // session bus (so the test's machine's own desktop is left alone).
    void start(const WestonCompositor& weston, const std::vector<std::string>& lines) {
        writeSjisFile(dir.file("menu.ini"), lines);
        std::vector<std::string> env = weston.clientEnvironment();
        env.push_back("DBUS_SESSION_BUS_ADDRESS=unix:path=" + dir.file("no-bus"));
        std::vector<char*> envp;
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);

        const std::string menu = dir.file("menu.ini");
        const char* argv[] = {KEL6_BINARY, menu.c_str(), nullptr};
        posix_spawn_file_actions_t actions;
        ::posix_spawn_file_actions_init(&actions);
        ::posix_spawn_file_actions_addopen(&actions, 2, dir.file("err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_EQ(::posix_spawn(&pid, KEL6_BINARY, &actions, nullptr, const_cast<char**>(argv), envp.data()), 0);
        ::posix_spawn_file_actions_destroy(&actions);
    }

    bool menuShown(const WestonCompositor& weston) {
        return weston.sceneGraph().find("top-level window 'ＫＥＬ — kel6' of org.hop4suite.kel6") != std::string::npos;
    }

    // The exit status once kel6 has ended (then `pid` is -1); -1 when it is still running after `limit` or
    // died of a signal.
    int exitStatus(std::chrono::milliseconds limit) {
        int status = 0;
        if (!WaitFor([&] { return ::waitpid(pid, &status, WNOHANG) == pid; }, limit)) return -1;
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string errors() { return slurp(dir.file("err")); }

    TempDir dir;
    pid_t pid = -1;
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
    for (int i = 0; i < 30 && pid > 0; ++i) {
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
