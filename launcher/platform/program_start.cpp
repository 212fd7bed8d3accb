#include "program_start.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QProcess>
#include <QString>
#include <QStringList>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "child_reaper.h"
#include "path_lookup.h"
#include "program_path.h"
#include "session_bus_check.h"
#include "termination.h"
#include "user_folders.h"

namespace program_start {

namespace {

bool isExecutableFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

std::string currentFolder() {
    char buf[PATH_MAX];
    return ::getcwd(buf, sizeof buf) ? std::string(buf) : std::string(".");
}

// Restores what posix_spawn needs undone in the child: the launcher blocks SIGCHLD around a start,
// and ignored signals would stay ignored across exec.
class SpawnAttributes {
public:
    SpawnAttributes() {
        ::posix_spawnattr_init(&attr_);
        sigset_t none, all;
        sigemptyset(&none);
        sigfillset(&all);
        sigdelset(&all, SIGKILL);
        sigdelset(&all, SIGSTOP);
        ::posix_spawnattr_setsigmask(&attr_, &none);
        ::posix_spawnattr_setsigdefault(&attr_, &all);
        ::posix_spawnattr_setflags(&attr_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }
    ~SpawnAttributes() { ::posix_spawnattr_destroy(&attr_); }
    const posix_spawnattr_t* get() const { return &attr_; }

private:
    posix_spawnattr_t attr_;
};

class FileActions {
public:
    explicit FileActions(const std::string& workingFolder) {
        ::posix_spawn_file_actions_init(&actions_);
        if (!workingFolder.empty()) ::posix_spawn_file_actions_addchdir_np(&actions_, workingFolder.c_str());
        ::posix_spawn_file_actions_addclosefrom_np(&actions_, 3);
    }
    ~FileActions() { ::posix_spawn_file_actions_destroy(&actions_); }
    const posix_spawn_file_actions_t* get() const { return &actions_; }

private:
    posix_spawn_file_actions_t actions_;
};

}  // namespace

std::vector<std::string> splitCommandLine(const std::string& commandLine) {
    std::vector<std::string> args;
    for (const QString& arg : QProcess::splitCommand(QString::fromUtf8(commandLine))) {
        args.push_back(arg.toUtf8().toStdString());
    }
    return args;
}

std::string resolveProgram(const std::string& name) {
    if (name.empty()) return name;
    if (name.find('/') != std::string::npos) {
        // Made absolute here: the child changes its folder before the program is looked up.
        std::string path = name[0] == '/' ? name : currentFolder() + "/" + name;
        return path_lookup::resolveIgnoringCase(path);
    }
    std::string beside = path_lookup::resolveIgnoringCase(program::pathIn(name));
    if (isExecutableFile(beside)) return beside;
    // Installed, the suite's programs stand in the games and bin folders of the launcher's prefix, which the
    // PATH of every account need not hold (root's has no /usr/games).
    if (user_folders::layout() == user_folders::Layout::Installed) {
        std::string installed = user_folders::programPath(name);
        if (isExecutableFile(installed)) return installed;
    }
    return name;  // posix_spawnp looks along PATH
}

std::vector<std::string> placesTried(const std::string& file) {
    if (file.find('/') != std::string::npos) return {file};
    const char* path = std::getenv("PATH");
    // posix_spawnp's own search list where PATH is not set.
    const std::string folders = path ? path : "/bin:/usr/bin";
    std::vector<std::string> places;
    for (std::size_t start = 0;;) {
        const std::size_t colon = folders.find(':', start);
        const std::string folder =
            folders.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
        places.push_back((folder.empty() ? std::string(".") : folder) + "/" + file);
        if (colon == std::string::npos) return places;
        start = colon + 1;
    }
}

bool programFound(const std::string& commandLine) {
    const std::vector<std::string> args = splitCommandLine(commandLine);
    if (args.empty() || args[0].empty()) return false;
    for (const std::string& place : placesTried(resolveProgram(args[0]))) {
        if (isExecutableFile(place)) return true;
    }
    return false;
}

std::string startFailureReason(int error) {
    switch (error) {
        case ENOENT: return "ファイルがありません";
        case EACCES:
        case EPERM: return "実行が許可されていません（フォルダか、実行の許可がないファイルです）";
        case ENOEXEC: return "実行できる形式のファイルではありません";
        case ENOTDIR: return "途中のフォルダがありません";
        case ENOMEM:
        case EAGAIN: return "メモリかプロセスの数が足りません";
        case E2BIG: return "コマンドが長すぎます";
        case ETXTBSY: return "ファイルが書き込み中です";
        default: return std::strerror(error);
    }
}

Outcome spawn(const std::string& commandLine, const std::string& workingFolder, pid_t* startedPid) {
    *startedPid = -1;
    std::vector<std::string> args = splitCommandLine(commandLine);
    if (args.empty() || args[0].empty()) return Outcome::failed("コマンドがありません");
    const std::string file = resolveProgram(args[0]);

    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    SpawnAttributes attributes;
    FileActions actions(workingFolder);
    char** const env = session_bus_check::EnvironmentForPrograms();
    pid_t pid = -1;
    int rc = file.find('/') != std::string::npos
                 ? ::posix_spawn(&pid, file.c_str(), actions.get(), attributes.get(), argv.data(), env)
                 : ::posix_spawnp(&pid, file.c_str(), actions.get(), attributes.get(), argv.data(), env);
    if (rc != 0) return Outcome::failed(startFailureReason(rc));
    *startedPid = pid;
    return Outcome::done();
}

Outcome startDetached(const std::string& commandLine, pid_t* pid) {
    child_reaper::SigchldBlock block;  // the child cannot end unseen before it is adopted
    Outcome started = spawn(commandLine, "", pid);
    if (started) child_reaper::adopt(*pid);
    return started;
}

bool waitForExit(pid_t pid, int timeoutMs) {
    if (pid <= 0) return false;
    int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (pidfd < 0) {
        // Kernels before 5.3 have no process descriptors: wait without a limit.
        while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
            if (termination::requested()) {
                child_reaper::adopt(pid);
                return false;
            }
        }
        return true;
    }
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    bool ended = false;
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left < 0) left = 0;
        // The program's end, or a request to end the launcher (the program then goes on alone).
        pollfd p[2] = {{pidfd, POLLIN, 0}, {termination::wakeDescriptor(), POLLIN, 0}};
        int r = ::poll(p, 2, static_cast<int>(std::min<long long>(left, INT_MAX)));
        if (r > 0 && (p[0].revents & POLLIN)) {
            ended = true;
            break;
        }
        if (termination::requested()) break;
        if (r == 0 || (r < 0 && errno != EINTR)) break;  // time is up (or poll refuses)
    }
    ::close(pidfd);
    if (!ended) {
        child_reaper::adopt(pid);
        return false;
    }
    while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    return true;
}

}  // namespace program_start

namespace EXErun {

Outcome StartInProgramFolder(const std::string& program, const std::string& arguments, pid_t* pid) {
    // Started programs run in the launcher's folder in a portable suite folder. Installed, that folder is
    // read-only: they run in the user's launcher folder instead, where the menu file lives, so a command
    // such as "cmdpad index.ini" edits the user's own menu.
    const std::string folder = user_folders::configFolder("kel6");
    std::string error;
    if (!user_folders::makeFolder(folder, error)) std::cerr << "kel6: " << error << "\n";
    return program_start::spawn(program + " " + arguments, folder, pid);
}

Outcome RunAndWait(const std::string& program, const std::string& arguments) {
    pid_t pid = -1;
    Outcome started = StartInProgramFolder(program, arguments, &pid);
    if (started) program_start::waitForExit(pid, kWaitLimitMs);
    return started;
}

}  // namespace EXErun
