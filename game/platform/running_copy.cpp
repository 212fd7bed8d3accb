#include "running_copy.h"

#include <signal.h>
#include <unistd.h>

#include <csignal>
#include <system_error>

#include <filesystem>

namespace hop4 {

namespace {
volatile std::sig_atomic_t g_raiseRequested = 0;

void onRaiseRequest(int) { g_raiseRequested = 1; }
}  // namespace

void ListenForRaiseRequests() {
    struct sigaction action {};
    action.sa_handler = onRaiseRequest;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;  // a read or wait it lands in goes on
    sigaction(SIGUSR1, &action, nullptr);
}

bool TakeRaiseRequest() {
    if (!g_raiseRequested) return false;
    g_raiseRequested = 0;
    return true;
}

bool AskToRaise(long pid, const std::string& programPath) {
    if (pid <= 0 || pid == static_cast<long>(::getpid())) return false;
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/exe", ec);
    if (ec || exe != std::filesystem::path(programPath)) return false;
    return ::kill(static_cast<pid_t>(pid), SIGUSR1) == 0;
}

}  // namespace hop4
