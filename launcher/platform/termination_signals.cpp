#include "termination_signals.h"

#include <signal.h>

#include <cerrno>
#include <cstring>
#include <initializer_list>
#include <iostream>

#include "termination.h"

namespace termination {
namespace {

// request() writes to the wake pipe: the interrupted code must find errno as it left it.
void onSignal(int) {
    const int savedErrno = errno;
    request();
    errno = savedErrno;
}

}  // namespace

void installSignalHandlers() {
    prepare();
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART
    for (int number : {SIGTERM, SIGINT, SIGHUP}) {
        if (sigaction(number, &action, nullptr) != 0) {
            std::cerr << "kel6: " << strsignal(number) << " cannot be handled: " << std::strerror(errno) << "\n";
        }
    }
}

}  // namespace termination
