#include "child_process.h"

#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>

namespace gridpen {

void endWithEditor(QProcess& process) {
    const pid_t editor = ::getpid();
    // Runs in the child between fork and exec: only async-signal-safe calls.
    process.setChildProcessModifier([editor] {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // The editor may have ended between fork and prctl: the signal would then never come.
        if (::getppid() != editor) ::_exit(1);
    });
}

}  // namespace gridpen
