#include "termination_signals.h"

#include <signal.h>

#include <initializer_list>

#include "termination.h"

namespace termination {
namespace {

void onSignal(int) { request(); }

}  // namespace

void installSignalHandlers() {
    prepare();
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART
    for (int number : {SIGTERM, SIGINT, SIGHUP}) sigaction(number, &action, nullptr);
}

}  // namespace termination
