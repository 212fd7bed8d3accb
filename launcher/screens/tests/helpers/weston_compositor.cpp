#include "weston_compositor.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace {

// This process's environment without the variables named in `dropped`, plus `extra`.
std::vector<std::string> environment(const std::vector<std::string>& dropped, const std::vector<std::string>& extra) {
    auto nameOf = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (std::find(dropped.begin(), dropped.end(), nameOf(entry)) == dropped.end()) env.push_back(entry);
    }
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
}

pid_t spawnWith(const std::vector<std::string>& args, const std::vector<std::string>& env, const std::string& out) {
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<char*> argv, envp;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    pid_t pid = -1;
    if (::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    ::posix_spawn_file_actions_destroy(&actions);
    return pid;
}

std::string slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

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
    pid_ = spawnWith(args, environment({"XDG_RUNTIME_DIR"}, {"XDG_RUNTIME_DIR=" + runtime_.path()}),
                     runtime_.file("weston.out"));
    if (pid_ < 0) return;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    struct stat st {};
    while (std::chrono::steady_clock::now() < end) {
        if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
            pid_ = -1;
            return;
        }
        if (::stat(runtime_.file(socket_).c_str(), &st) == 0 && S_ISSOCK(st.st_mode)) {
            running_ = true;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

WestonCompositor::~WestonCompositor() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
}

std::vector<std::string> WestonCompositor::clientEnvironment() const {
    return environment({"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "XDG_SESSION_TYPE", "QT_QPA_PLATFORM",
                        "KEL6_KEYS", "DBUS_SESSION_BUS_ADDRESS"},
                       {"WAYLAND_DISPLAY=" + socket_, "XDG_RUNTIME_DIR=" + runtime_.path()});
}

std::string WestonCompositor::sceneGraph() const {
    const std::string out = runtime_.file("scene-graph");
    pid_t pid = spawnWith({"weston-debug", "scene-graph"}, clientEnvironment(), out);
    if (pid < 0) return "";
    ::waitpid(pid, nullptr, 0);
    return slurp(out);
}

std::string WestonCompositor::log() const { return slurp(runtime_.file("weston.log")); }
