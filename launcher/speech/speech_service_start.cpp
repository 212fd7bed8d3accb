#include "speech_service_start.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>

extern char** environ;

std::string runServiceStarter(const std::vector<std::string>& command, std::chrono::milliseconds limit,
                              const StopSignal& stop) {
    if (command.empty()) return "no command to start the speech service";
    std::vector<char*> argv;
    for (const std::string& a : command) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    // The starter gets a plain signal state, whatever this thread blocks.
    posix_spawnattr_t attributes;
    ::posix_spawnattr_init(&attributes);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    ::posix_spawnattr_setsigmask(&attributes, &none);
    ::posix_spawnattr_setsigdefault(&attributes, &all);
    ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = -1;
    const int error = ::posix_spawnp(&pid, argv[0], nullptr, &attributes, argv.data(), environ);
    ::posix_spawnattr_destroy(&attributes);
    if (error != 0) return "cannot run " + command[0] + ": " + std::strerror(error);

    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    for (;;) {
        const pid_t ended = ::waitpid(pid, &status, WNOHANG);
        if (ended == pid) break;
        if (ended < 0) return "";  // reaped elsewhere: the socket will tell
        pollfd p{stop.fd(), POLLIN, 0};
        const bool stopped = ::poll(&p, 1, 20) == 1;
        if (stopped || std::chrono::steady_clock::now() >= deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
            return stopped ? "stopped" : command[0] + " did not return in time";
        }
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return "";
    return command[0] + " could not start the speech service";
}
