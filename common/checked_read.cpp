#include "checked_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace checked_read {

namespace {

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

std::string sizeText(std::uint64_t bytes) {
    constexpr std::uint64_t kMiB = 1024 * 1024;
    if (bytes >= kMiB && bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MB";
    if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes / 1024) + " KB";
    return std::to_string(bytes) + " バイト";
}

}  // namespace

Result readFile(const std::string& path, std::uint64_t limit, std::string& bytes) {
    Result result;
    bytes.clear();
    // O_NONBLOCK: opening a pipe without a writer, or a device, returns at once; the checks below refuse it.
    const Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) {
        result.outcome = (errno == ENOENT || errno == ENOTDIR) ? Outcome::Missing : Outcome::Failed;
        return result;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return result;
    if (!S_ISREG(st.st_mode)) {
        result.outcome = Outcome::NotRegular;
        result.folder = S_ISDIR(st.st_mode);
        return result;
    }
    result.size = static_cast<std::uint64_t>(st.st_size);
    if (result.size > limit) {
        result.outcome = Outcome::TooLarge;
        return result;
    }
    bytes.resize(static_cast<std::size_t>(result.size));
    std::size_t have = 0;
    const auto readSome = [&fd](char* into, std::size_t room) {
        ssize_t n;
        do {
            n = ::read(fd.get(), into, room);
        } while (n < 0 && errno == EINTR);
        return n;
    };
    while (have < bytes.size()) {
        const ssize_t n = readSome(bytes.data() + have, bytes.size() - have);
        if (n < 0) {
            bytes.clear();
            return result;
        }
        if (n == 0) break;  // the file shrank while it was read
        have += static_cast<std::size_t>(n);
    }
    bytes.resize(have);
    // The file may have grown since fstat: read on, but never past the limit.
    char more[65536];
    for (;;) {
        const ssize_t n = readSome(more, sizeof more);
        if (n < 0) {
            bytes.clear();
            return result;
        }
        if (n == 0) break;
        if (bytes.size() + static_cast<std::size_t>(n) > limit) {
            bytes.clear();
            result.outcome = Outcome::TooLarge;
            return result;
        }
        bytes.append(more, static_cast<std::size_t>(n));
    }
    result.outcome = Outcome::Read;
    return result;
}

std::string reason(const Result& result, std::uint64_t limit) {
    switch (result.outcome) {
        case Outcome::Read: return {};
        case Outcome::Missing: return "ファイルがありません";
        case Outcome::NotRegular: return result.folder ? "フォルダです" : "通常のファイルではありません";
        case Outcome::TooLarge: return "大きすぎます（" + sizeText(limit) + " まで）";
        case Outcome::Failed: break;
    }
    return "読み込めません";
}

}  // namespace checked_read
