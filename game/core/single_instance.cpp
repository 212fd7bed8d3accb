#include "single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <string>

namespace hop4 {

SingleInstanceLock::SingleInstanceLock(std::string lockPath) : path_(std::move(lockPath)) {}

SingleInstanceLock::~SingleInstanceLock() {
    if (fd_ >= 0) ::close(fd_);
}

bool SingleInstanceLock::claim() {
    if (held_) return true;
    if (fd_ < 0) {
        // O_NOFOLLOW: a link planted under the lock's name cannot redirect the open.
        fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd_ < 0) return true;
    }
    int rc;
    do {
        rc = ::flock(fd_, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc == 0) {
        held_ = true;
        // The holder's id for a second copy to name; a failed write only leaves it unnamed.
        const std::string pid = std::to_string(::getpid()) + "\n";
        if (::ftruncate(fd_, 0) == 0) (void)!::pwrite(fd_, pid.data(), pid.size(), 0);
        return true;
    }
    return errno != EWOULDBLOCK;  // only a lock held by another copy counts as "running"
}

long SingleInstanceLock::holder() const {
    if (fd_ < 0) return 0;
    char text[32] = {};
    const ssize_t got = ::pread(fd_, text, sizeof text - 1, 0);
    if (got <= 0) return 0;
    const long pid = std::strtol(text, nullptr, 10);
    return pid > 0 ? pid : 0;
}

std::string SingleInstanceLock::lockPathFor(const std::string& programPath) {
    // FNV-1a: the same name for the same path in every build.
    uint64_t hash = 1469598103934665603ull;
    for (unsigned char c : programPath) hash = (hash ^ c) * 1099511628211ull;
    char name[32];
    std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(hash));
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime) return std::string(runtime) + "/hop4-" + name + ".lock";
    return "/tmp/hop4-" + std::to_string(::getuid()) + "-" + name + ".lock";
}

}  // namespace hop4
