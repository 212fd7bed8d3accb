#include "termination.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>

namespace termination {
namespace {

volatile std::sig_atomic_t requestedFlag = 0;
int wakePipe[2] = {-1, -1};

}  // namespace

void prepare() {
    if (wakePipe[0] < 0 && ::pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) wakePipe[0] = wakePipe[1] = -1;
}

void request() {
    requestedFlag = 1;
    if (wakePipe[1] >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t written = ::write(wakePipe[1], &byte, 1);  // full: already awake
    }
}

bool requested() { return requestedFlag != 0; }
int wakeDescriptor() { return wakePipe[0]; }

void reset() {
    requestedFlag = 0;
    char drained[64];
    while (wakePipe[0] >= 0 && ::read(wakePipe[0], drained, sizeof drained) > 0) {
    }
}

}  // namespace termination
