#include "child_reaper.h"

#include <sys/wait.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <iostream>
#include <mutex>

namespace child_reaper {

namespace {

// Running programs started without waiting; 0 is a free slot. Touched by the signal handler, so a
// fixed array of atomics rather than a container.
constexpr size_t kSlots = 4096;
std::array<std::atomic<pid_t>, kSlots> g_children{};

struct sigaction g_previous {};
std::once_flag g_installed;

// Async-signal-safe: waitpid on known pids only.
void sweep() {
    for (auto& slot : g_children) {
        pid_t pid = slot.load();
        if (pid <= 0) continue;
        pid_t r = ::waitpid(pid, nullptr, WNOHANG);
        if (r == pid || (r < 0 && errno == ECHILD)) slot.compare_exchange_strong(pid, 0);
    }
}

void onChildSignal(int sig, siginfo_t* info, void* context) {
    const int savedErrno = errno;
    sweep();
    errno = savedErrno;
    // Whoever handled SIGCHLD before us still hears about its own children.
    if (g_previous.sa_flags & SA_SIGINFO) {
        if (g_previous.sa_sigaction) g_previous.sa_sigaction(sig, info, context);
    } else if (g_previous.sa_handler != SIG_DFL && g_previous.sa_handler != SIG_IGN) {
        g_previous.sa_handler(sig);
    }
}

void install() {
    struct sigaction sa {};
    sa.sa_sigaction = onChildSignal;
    sa.sa_flags = SA_SIGINFO | SA_RESTART | SA_NOCLDSTOP;
    sigemptyset(&sa.sa_mask);
    ::sigaction(SIGCHLD, &sa, &g_previous);
}

}  // namespace

SigchldBlock::SigchldBlock() {
    std::call_once(g_installed, install);
    sigset_t block;
    sigemptyset(&block);
    sigaddset(&block, SIGCHLD);
    ::pthread_sigmask(SIG_BLOCK, &block, &old_);
}

SigchldBlock::~SigchldBlock() { ::pthread_sigmask(SIG_SETMASK, &old_, nullptr); }

void adopt(pid_t pid) {
    if (pid <= 0) return;
    SigchldBlock block;
    for (int attempt = 0; attempt < 2; ++attempt) {
        for (auto& slot : g_children) {
            pid_t free = 0;
            if (slot.compare_exchange_strong(free, pid)) {
                sweep();  // it may have ended before it was adopted
                return;
            }
        }
        sweep();  // full: make room from children that have ended
    }
    static bool told = false;
    if (!told) {
        std::cerr << "kel6: more than " << kSlots << " started programs are still running; "
                  << "further ones are not reaped until the launcher ends\n";
        told = true;
    }
}

void reapFinished() {
    SigchldBlock block;
    sweep();
}

int pending() {
    int n = 0;
    for (auto& slot : g_children) n += slot.load() > 0 ? 1 : 0;
    return n;
}

}  // namespace child_reaper
