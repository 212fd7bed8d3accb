#include "stop_signal.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>
#include <stdexcept>

StopSignal::StopSignal() : fd_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    if (fd_ < 0) throw std::runtime_error("no event descriptor for a worker's stop signal");
}

StopSignal::~StopSignal() { ::close(fd_); }

void StopSignal::raise() {
    const uint64_t one = 1;
    (void)!::write(fd_, &one, sizeof one);
}

bool StopSignal::raised() const {
    pollfd p{fd_, POLLIN, 0};
    return ::poll(&p, 1, 0) == 1;
}
