#include "weston_compositor.h"

#include <signal.h>
#include <sys/stat.h>

#include <chrono>

#include "temp_folder.h"
#include "wait_for.h"

WestonCompositor::WestonCompositor(Backend backend) {
    std::vector<std::string> args = {"weston", "--socket=" + socket_, "--idle-time=0", "--debug",
                                     "--log=" + runtime_.file("weston.log")};
    if (backend == Backend::Headless) {
        args.push_back("--backend=headless-backend.so");
    } else {
        // Drawn by the CPU into an X window of 800 x 600 at the top left of the X screen. The kiosk shell has
        // no panel and no launchers (a click meant for the client never starts a terminal) and gives the
        // client's window the whole output.
        args.insert(args.end(), {"--backend=x11-backend.so", "--use-pixman", "--width=800", "--height=600",
                                 "--shell=kiosk-shell.so"});
    }
    ChildProcess::Options options;
    options.argv = args;
    options.setEnv = {"XDG_RUNTIME_DIR=" + runtime_.path()};
    options.outputFolder = runtime_.path();
    options.tag = "weston";
    weston_ = std::make_unique<ChildProcess>(options);
    const std::string socket = runtime_.file(socket_);
    const auto socketThere = [&] {
        struct stat st {};
        return ::stat(socket.c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
    };
    WaitFor([&] { return !weston_->running() || socketThere(); }, std::chrono::seconds(10));
    running_ = weston_->running() && socketThere();
}

WestonCompositor::~WestonCompositor() {
    weston_->signal(SIGTERM);
    weston_->waitForExit(std::chrono::seconds(5));  // then killed, if it still runs
}

ChildProcess::Options WestonCompositor::client(const std::vector<std::string>& argv) const {
    ChildProcess::Options options;
    options.argv = argv;
    options.unsetEnv = {"DISPLAY", "XDG_SESSION_TYPE", "QT_QPA_PLATFORM", "KEL6_KEYS", "DBUS_SESSION_BUS_ADDRESS"};
    options.setEnv = {"WAYLAND_DISPLAY=" + socket_, "XDG_RUNTIME_DIR=" + runtime_.path()};
    return options;
}

std::string WestonCompositor::sceneGraph() const {
    ChildProcess::Options options = client({"weston-debug", "scene-graph"});
    options.outputFolder = runtime_.path();
    options.tag = "scene-graph";
    ChildProcess debug(options);
    debug.waitForExit(std::chrono::seconds(30));
    return debug.output();
}

std::string WestonCompositor::log() const { return readBytes(runtime_.file("weston.log")); }
