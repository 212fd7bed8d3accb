#include "child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include "temp_folder.h"
#include "wait_for.h"

extern char** environ;

namespace {

std::vector<std::string> childEnvironment(const ChildProcess::Options& options) {
    auto nameOf = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = nameOf(entry);
        const bool dropped =
            std::find(options.unsetEnv.begin(), options.unsetEnv.end(), name) != options.unsetEnv.end() ||
            std::any_of(options.setEnv.begin(), options.setEnv.end(),
                        [&](const std::string& set) { return nameOf(set) == name; });
        if (!dropped) env.push_back(entry);
    }
    env.insert(env.end(), options.setEnv.begin(), options.setEnv.end());
    return env;
}

}  // namespace

ChildProcess::ChildProcess(Options options) {
    if (options.outputFolder.empty()) {
        ownFolder_ = std::make_unique<TempFolder>();
        options.outputFolder = ownFolder_->path();
    }
    out_ = options.outputFolder + "/" + options.tag + ".out";
    err_ = options.outputFolder + "/" + options.tag + ".err";
    const std::string in = options.outputFolder + "/" + options.tag + ".in";
    int inputEnds[2] = {-1, -1};
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    // A socket rather than a pipe: input sent after the child has ended is a failed call, not SIGPIPE for the
    // whole test program.
    if (options.inputFromTest && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, inputEnds) == 0) {
        ::posix_spawn_file_actions_adddup2(&actions, inputEnds[0], 0);
    } else if (!options.input.empty()) {
        writeBytes(in, options.input);
        ::posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
    } else {
        ::posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    }
    ::posix_spawn_file_actions_addopen(&actions, 1, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::posix_spawn_file_actions_addopen(&actions, 2, err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (!options.workingFolder.empty()) {
        ::posix_spawn_file_actions_addchdir_np(&actions, options.workingFolder.c_str());
    }
    std::vector<std::string> env = childEnvironment(options);
    std::vector<char*> argv, envp;
    for (std::string& a : options.argv) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    const bool bareName = options.argv.at(0).find('/') == std::string::npos;
    const int failed = bareName ? ::posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data())
                                : ::posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data());
    if (failed) pid_ = -1;
    ::posix_spawn_file_actions_destroy(&actions);
    if (inputEnds[0] >= 0) {
        ::close(inputEnds[0]);
        input_ = inputEnds[1];
    }
}

ChildProcess::~ChildProcess() {
    closeInput();
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
}

bool ChildProcess::running() { return waitForExit(std::chrono::milliseconds(0)) == -1 && pid_ > 0; }

void ChildProcess::signal(int number) {
    if (pid_ > 0) ::kill(pid_, number);
}

int ChildProcess::waitForExit(std::chrono::milliseconds limit) {
    if (ended_) return status_;
    if (pid_ <= 0) return -1;
    int status = 0;
    if (!WaitFor([&] { return ::waitpid(pid_, &status, WNOHANG) == pid_; }, limit)) return -1;
    pid_ = -1;
    ended_ = true;
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return status_;
}

bool ChildProcess::sendInput(const std::string& text) {
    size_t written = 0;
    while (input_ >= 0 && written < text.size()) {
        const ssize_t n = ::send(input_, text.data() + written, text.size() - written, MSG_NOSIGNAL);
        if (n <= 0) return false;
        written += static_cast<size_t>(n);
    }
    return input_ >= 0;
}

void ChildProcess::closeInput() {
    if (input_ >= 0) ::close(input_);
    input_ = -1;
}

std::string ChildProcess::output() const { return readBytes(out_); }
std::string ChildProcess::errors() const { return readBytes(err_); }

std::string sanitizerReport(const std::string& text) {
    for (const char* mark : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer",
                             "runtime error:", "UndefinedBehaviorSanitizer", "WARNING: AddressSanitizer"}) {
        const size_t at = text.find(mark);
        if (at == std::string::npos) continue;
        const size_t begin = text.rfind('\n', at);
        const size_t start = begin == std::string::npos ? 0 : begin + 1;
        return text.substr(start, text.find('\n', at) - start);
    }
    return "";
}
