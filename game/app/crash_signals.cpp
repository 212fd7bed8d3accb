#include "crash_signals.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace crash_signals {
namespace {

// Seconds a crashing process may take to end: should re-raising ever block, the alarm ends it.
constexpr unsigned kLastSeconds = 2;

// Async-signal-safe: write(2) of a fixed text and the signal's number.
void say(int sig) {
    char line[64] = "hop4: 異常終了します（シグナル ";
    std::size_t length = std::strlen(line);
    char digits[8];
    int count = 0;
    for (unsigned n = static_cast<unsigned>(sig); count < 7 && (count == 0 || n > 0); n /= 10)
        digits[count++] = '0' + n % 10;
    while (count > 0 && length < sizeof line - 8) line[length++] = digits[--count];
    const char* tail = "）\n";
    for (const char* t = tail; *t && length < sizeof line; ++t) line[length++] = *t;
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, line, length);
}

void onCrash(int sig) {
    const int savedErrno = errno;
    ::alarm(kLastSeconds);
    say(sig);
    // SA_RESETHAND has put the default action back: the same signal now ends the process.
    errno = savedErrno;
    ::raise(sig);
}

}  // namespace

bool install() {
    // A stack of its own: a crash from a stack overflow has no stack left to run the handler on.
    static char alternateStack[64 * 1024];
    stack_t stack{};
    stack.ss_sp = alternateStack;
    stack.ss_size = sizeof alternateStack;
    if (::sigaltstack(&stack, nullptr) != 0) {
        std::fprintf(stderr, "hop4: sigaltstack: %s\n", std::strerror(errno));
        return false;
    }
    struct sigaction action {};
    action.sa_handler = onCrash;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_ONSTACK | SA_RESETHAND | SA_NODEFER;
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
        if (::sigaction(sig, &action, nullptr) != 0) {
            std::fprintf(stderr, "hop4: sigaction(%d): %s\n", sig, std::strerror(errno));
            return false;
        }
    }
    return true;
}

}  // namespace crash_signals
