// The installed programs' windows as a desktop sees them, on an X server of the test's own: each window's
// class is its desktop entry's StartupWMClass (so the desktop ties the window to its entry), each window has
// an icon (from the installed hicolor theme, or the game's own), each title names its program, and the
// launcher asks for full screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>

#include "child_process.h"
#include "installed_root.h"
#include "temp_folder.h"
#include "wait_for.h"
#include "x11_user.h"
#include "xvfb_server.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

testing::Environment* const xvfb = testing::AddGlobalTestEnvironment(new XvfbServer("1024x768x24"));

std::string startupWmClass(const std::string& desktopEntry) {
    std::istringstream lines(readBytes(desktopEntry));
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("StartupWMClass=", 0) == 0) return line.substr(15);
    }
    return "";
}

class InstalledWindows : public testing::Test {
protected:
    static TempFolder* install_;
    static std::string root_;

    static void SetUpTestSuite() {
        install_ = new TempFolder();
        root_ = install_->file("root");
        const Outcome installed = installSuiteInto(root_, install_->path());
        ASSERT_TRUE(installed.ok()) << installed.reason();
    }
    static void TearDownTestSuite() {
        delete install_;
        install_ = nullptr;
    }

    TempFolder dir;
    X11User user;

    std::string in(const std::string& relative) const { return root_ + "/" + relative; }

    // The program started as a user of this X server starts it: a home of the test's own, the installed
    // share folder as the desktop's data folder (where the icon theme is), no session bus.
    std::unique_ptr<ChildProcess> start(const std::vector<std::string>& argv, const std::string& tag) {
        fs::create_directories(dir.file("home"));
        return std::make_unique<ChildProcess>(ChildProcess::Options{
            argv,
            dir.file("home"),
            {"HOME=" + dir.file("home"), "XDG_DATA_DIRS=" + in("usr/share"), "XDG_RUNTIME_DIR=" + dir.path(),
             "DBUS_SESSION_BUS_ADDRESS=unix:path=" + dir.file("no-bus"), "QT_QPA_PLATFORM=xcb", "SDL_VIDEODRIVER=x11",
             "SDL_AUDIODRIVER=dummy", "HOP4_WINDOWED=1"},
            {"XDG_CONFIG_HOME", "XDG_STATE_HOME", "WAYLAND_DISPLAY", "SDL_VIDEO_X11_WMCLASS", "RESOURCE_NAME"},
            dir.path(),
            tag});
    }

    // The program's window once the desktop can see all it is asked for here: programs set their class,
    // title, icon and state in separate requests just after the window appears, so a window found early may
    // still lack some of them. Returns the last window seen if the wait runs out, so the checks say what lacked.
    X11User::WindowId windowOf(ChildProcess& program, const std::function<bool(X11User::WindowId)>& complete) {
        X11User::WindowId window = 0;
        WaitFor(
            [&] {
                for (const X11User::WindowId candidate : user.windowsOf(program.pid())) {
                    window = candidate;
                    if (complete(candidate)) return true;
                }
                return !program.running();
            },
            60s);
        return window;
    }
};

TempFolder* InstalledWindows::install_ = nullptr;
std::string InstalledWindows::root_;

TEST_F(InstalledWindows, EachWindowCarriesItsEntrysClassAnIconAndATitleNamingItsProgram) {
    ASSERT_TRUE(user.connected());
    fs::copy_file(in("usr/share/kel6/index.ini"), dir.file("menu.ini"));
    fs::copy_file(in("usr/share/games/hop4/data/草原/map.txt"), dir.file("map.txt"));
    struct Program {
        std::string id;
        std::vector<std::string> argv;
        std::string named;  // what the title must hold
    };
    for (const Program& p : {Program{"hop4", {in("usr/games/hop4")}, "ころがれポム"},
                             Program{"gridpen", {in("usr/games/gridpen"), dir.file("map.txt")}, "gridpen"},
                             Program{"kel6", {in("usr/bin/kel6"), dir.file("menu.ini")}, "kel6"},
                             Program{"cmdpad", {in("usr/bin/cmdpad"), dir.file("menu.ini")}, "cmdpad"},
                             Program{"menupen", {in("usr/bin/menupen")}, "menupen"}}) {
        SCOPED_TRACE(p.id);
        const std::string entry = in("usr/share/applications/org.hop4suite." + p.id + ".desktop");
        const std::string wanted = startupWmClass(entry);
        EXPECT_EQ(wanted, "org.hop4suite." + p.id);
        auto program = start(p.argv, p.id);
        const auto fullScreen = [&](X11User::WindowId w) {
            const std::vector<std::string> states = user.statesOf(w);
            return std::find(states.begin(), states.end(), "_NET_WM_STATE_FULLSCREEN") != states.end();
        };
        const X11User::WindowId window = windowOf(*program, [&](X11User::WindowId w) {
            return user.classOf(w) == wanted && user.iconSizeOf(w).first > 0 &&
                   user.titleOf(w).find(p.named) != std::string::npos && (p.id != "kel6" || fullScreen(w));
        });
        ASSERT_NE(window, 0u) << program->errors();
        EXPECT_EQ(user.classOf(window), wanted);
        const std::pair<int, int> icon = user.iconSizeOf(window);
        EXPECT_GT(icon.first, 0) << "no window icon";
        EXPECT_GT(icon.second, 0) << "no window icon";
        EXPECT_NE(user.titleOf(window).find(p.named), std::string::npos) << user.titleOf(window);
        if (p.id == "kel6") {
            EXPECT_TRUE(fullScreen(window)) << "kel6 does not ask for full screen";
        }
        program->signal(SIGTERM);
        program->waitForExit(20s);
    }
}

}  // namespace
