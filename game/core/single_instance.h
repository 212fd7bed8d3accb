// "Is another copy of this program running?": an advisory lock (flock) on a lock file named after the
// program's path, held until the process ends. The kernel drops the lock when the process dies, so a
// crash never leaves a stale lock behind. The holder writes its process id into the file, so a second copy
// can name the one that runs.
#pragma once
#include <string>

namespace hop4 {

class SingleInstanceLock {
public:
    // lockPath: the lock file (created if missing).
    explicit SingleInstanceLock(std::string lockPath);
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    // True when this process holds the lock now (taken on the first call). A lock file that cannot be
    // made at all does not stop the game: it then counts as the only copy.
    bool claim();

    // The process id the copy holding the lock wrote into the file; 0 when there is none to read.
    long holder() const;

    // The lock file for a program path: in $XDG_RUNTIME_DIR (or /tmp, with the user id in the name),
    // named after a hash of the path, so two installations do not block each other.
    static std::string lockPathFor(const std::string& programPath);

private:
    std::string path_;
    int fd_ = -1;
    bool held_ = false;
};

}  // namespace hop4
