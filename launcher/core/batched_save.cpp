#include "batched_save.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "atomic_file.h"

namespace {

// Memory-backed storage, so the settings class's flushes cost nothing.
std::string scratchFolder() {
    struct stat st {};
    if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run && *run && ::stat(run, &st) == 0 && S_ISDIR(st.st_mode) &&
                                                         ::access(run, W_OK) == 0) {
        return run;
    }
    if (::stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode) && ::access("/dev/shm", W_OK) == 0) return "/dev/shm";
    return "/tmp";
}

}  // namespace

BatchedSave::BatchedSave(std::string target) : target_(std::move(target)), path_(target_) {
    existed_ = atomic_file::readAll(target_, original_);
    std::string pattern = scratchFolder() + "/kel6-menu-XXXXXX";
    int fd = ::mkstemp(pattern.data());
    if (fd < 0) return;
    ::close(fd);
    // An empty scratch file stands for a missing target: the settings class treats both alike.
    if (existed_ && !atomic_file::writeAll(pattern, original_)) {
        ::unlink(pattern.c_str());
        return;
    }
    path_ = pattern;
    scratch_ = true;
}

BatchedSave::~BatchedSave() {
    if (scratch_) ::unlink(path_.c_str());
}

bool BatchedSave::commit(std::string* error) {
    if (!scratch_) return true;  // the writes went to the target itself
    std::string result;
    if (!atomic_file::readAll(path_, result)) result.clear();
    if (existed_ && result == original_) return true;
    return atomic_file::writeAll(target_, result, error);
}
