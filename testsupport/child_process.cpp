#include "child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <thread>

#include "wait_for.h"

extern char** environ;

namespace {

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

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
    const std::string folder = options.outputFolder.empty() ? "/tmp" : options.outputFolder;
    out_ = folder + "/" + options.tag + ".out";
    err_ = folder + "/" + options.tag + ".err";
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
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
    if (::posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
    ::posix_spawn_file_actions_destroy(&actions);
}

ChildProcess::~ChildProcess() {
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

std::string ChildProcess::output() const { return slurp(out_); }
std::string ChildProcess::errors() const { return slurp(err_); }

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
