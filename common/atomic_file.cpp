#include "atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "checked_read.h"
#include "unique_fd.h"

namespace atomic_file {

namespace {

// Temporary files are named ".NAME.tmpXXXXXX" beside their target.
constexpr const char* kTemporaryMark = ".tmp";
constexpr std::size_t kTemporaryRandom = 6;  // the X's that mkstemp fills in
constexpr std::time_t kStaleAfter = 24 * 60 * 60;
constexpr int kMostLinks = 40;
constexpr std::uint64_t kLargestSmallFile = 16 * 1024 * 1024;  // as the kernel follows at most 40 links in one path

std::string systemReason(int err) {
    switch (err) {
        case ENOSPC:
        case EDQUOT: return "ディスクに空きがありません";
        case EACCES:
        case EPERM: return "書き込みが許可されていません";
        case EROFS: return "読み取り専用の場所です";
        case EFBIG: return "ファイルが大きすぎます";
        case ENOENT:
        case ENOTDIR: return "フォルダがありません";
        case ELOOP: return "リンクが循環しています";
        case EIO: return "装置の読み書きに失敗しました";
        default: return std::strerror(err);
    }
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a write lands on: `path` itself, or the end of the links it leads through.
struct Target {
    std::string path;
    bool exists = false;
    struct stat status {};
};

// Follows links one at a time (a resolver that needs the end to exist cannot tell a dangling link from a new
// name) and refuses anything but a regular file or nothing at all at the end.
Outcome findTarget(const std::string& requested, Target& target) {
    std::string current = requested;
    for (int links = 0; links <= kMostLinks; ++links) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0) {
            const int err = errno;
            if (err == ENOENT && links > 0) {
                return Outcome::failed(requested + ": リンク先がありません（" + current + "）");
            }
            if (err == ENOENT) {
                target.path = current;
                target.exists = false;
                return Outcome::done();
            }
            return Outcome::failed(current + ": 調べられません（" + systemReason(err) + "）");
        }
        if (S_ISLNK(st.st_mode)) {
            std::string next(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : PATH_MAX) + 1, '\0');
            const ssize_t n = ::readlink(current.c_str(), next.data(), next.size());
            if (n < 0) {
                const int err = errno;
                return Outcome::failed(current + ": リンクを読めません（" + systemReason(err) + "）");
            }
            next.resize(static_cast<std::size_t>(n));
            current = (next.empty() || next.front() == '/') ? next : folderOf(current) + "/" + next;
            continue;
        }
        if (S_ISDIR(st.st_mode)) return Outcome::failed(current + ": 同じ名前のフォルダがあります");
        if (!S_ISREG(st.st_mode)) {
            return Outcome::failed(current + ": 通常のファイルではありません（装置、パイプなどは置き換えません）");
        }
        target.path = current;
        target.exists = true;
        target.status = st;
        return Outcome::done();
    }
    return Outcome::failed(requested + ": " + systemReason(ELOOP));
}

bool isTemporaryName(const std::string& name) {
    // "." + at least one character of the target's name + ".tmp" + the random part.
    if (name.size() < 2 + std::strlen(kTemporaryMark) + kTemporaryRandom || name.front() != '.') return false;
    const std::size_t markAt = name.size() - kTemporaryRandom - std::strlen(kTemporaryMark);
    if (name.compare(markAt, std::strlen(kTemporaryMark), kTemporaryMark) != 0) return false;
    for (std::size_t i = name.size() - kTemporaryRandom; i < name.size(); ++i) {
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    }
    return true;
}

// Removes this writer's temporary files that a killed program left in `folder` a day or more ago (one that is
// younger may still be written by another program). Only regular files of the user who writes now are touched.
// Tidying is no part of the write: a file that cannot be removed stays, and the write goes on.
void removeStaleTemporaries(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    const std::time_t now = std::time(nullptr);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (!isTemporaryName(name)) continue;
        struct stat st {};
        if (::fstatat(::dirfd(dir), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || now - st.st_mtime < kStaleAfter) continue;
        ::unlinkat(::dirfd(dir), name.c_str(), 0);
    }
    ::closedir(dir);
}

bool writeFully(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Fills the temporary file: its room reserved first, so a disk that is nearly full refuses at once; then the
// bytes, flushed, so that a rename never puts a file in place whose bytes are not on the disk. 0, or the errno.
int fill(int fd, std::string_view bytes) {
    if (!bytes.empty()) {
        const int reserved = ::posix_fallocate(fd, 0, static_cast<off_t>(bytes.size()));
        // A file system that cannot reserve still gets the bytes written and flushed, which finds a full disk too.
        if (reserved != 0 && reserved != EOPNOTSUPP && reserved != EINVAL) return reserved;
    }
    if (!writeFully(fd, bytes)) return errno;
    // Reserved room beyond what was written would stay as zeros: the file is exactly the bytes.
    if (::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) return errno;
    if (::fsync(fd) != 0) return errno;
    return 0;
}

}  // namespace

bool readAll(const std::string& path, std::string& bytes) {
    return checked_read::readFile(path, kLargestSmallFile, bytes).ok();
}

Outcome replace(const std::string& requestedPath, std::string_view bytes) {
    Target target;
    if (Outcome found = findTarget(requestedPath, target); !found) return found;
    const std::string& path = target.path;
    const std::string dir = folderOf(path);
    const std::string kept = target.exists ? "。元のファイルはそのままです" : "";

    // A read-only file stays as it is, even where its folder would let a new file take its place (the mode bits
    // decide, so this holds for root as well).
    if (target.exists && ((target.status.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0)) {
        return Outcome::failed(path + ": 書き込み禁止のファイルです");
    }

    removeStaleTemporaries(dir);
    std::string temp = dir + "/." + nameOf(path) + kTemporaryMark + std::string(kTemporaryRandom, 'X');
    UniqueFd fd(::mkstemp(temp.data()));
    if (!fd) {
        const int err = errno;
        return Outcome::failed(path + ": 一時ファイルを " + dir + " に作れません（" + systemReason(err) + "）" + kept);
    }
    const auto giveUp = [&](const std::string& what, int err) {
        fd.reset();
        ::unlink(temp.c_str());
        return Outcome::failed(path + ": " + what + "（" + systemReason(err) + "）" + kept);
    };
    // The new file takes the old one's mode; where that cannot be set, the old file stays rather than being
    // replaced by one that others may read or that its owner can no longer run.
    if (::fchmod(fd.get(), target.exists ? (target.status.st_mode & 07777) : 0644) != 0) {
        return giveUp("ファイルの許可を設定できません", errno);
    }
    if (const int err = fill(fd.get(), bytes); err != 0) return giveUp("書き込めません", err);
    if (fd.reset() != 0) return giveUp("書き込めません", errno);
    if (::rename(temp.c_str(), path.c_str()) != 0) return giveUp("置き換えられません", errno);

    // The rename is only lasting once the folder is flushed. A folder that may not be opened for reading, or a
    // file system that flushes no folders, leaves it to the system; an error of the disk is said, though the new
    // file is in place.
    const UniqueFd folder(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder && ::fsync(folder.get()) != 0) {
        const int err = errno;
        if (err != EINVAL && err != EROFS) {
            return Outcome::failed(path + ": 書き込みましたが、ディスクに確定できたか分かりません（" +
                                   systemReason(err) + "）");
        }
    }
    return Outcome::done();
}

bool writeAll(const std::string& path, std::string_view bytes, std::string* error) {
    const Outcome written = replace(path, bytes);
    if (!written && error) *error = written.reason();
    return written.ok();
}

std::string writeProblem(const std::string& file) {
    Target target;
    if (Outcome found = findTarget(file, target); !found) return found.reason();
    const std::filesystem::path folder(folderOf(target.path));
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return "フォルダがありません: " + folder.string();
    if (target.exists && ((target.status.st_mode & 0222) == 0 || ::access(target.path.c_str(), W_OK) != 0)) {
        return "書き込み禁止のファイルです";
    }
    if (::access(folder.c_str(), W_OK) != 0)
        return "フォルダに新しいファイルを作れません（書き込みが許可されていません）";
    return "書き込みに失敗しました（ディスクの空き容量などを確かめてください）";
}

}  // namespace atomic_file
