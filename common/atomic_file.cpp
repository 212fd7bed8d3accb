#include "atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace atomic_file {

namespace {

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

void setError(std::string* error, const std::string& path, const char* what, int err) {
    if (error) *error = std::string(what) + " " + path + ": " + std::strerror(err);
}

// A symbolic link is followed, so the link stays and its target gets the new contents.
std::string resolveTarget(const std::string& path) {
    char buf[PATH_MAX];
    if (::realpath(path.c_str(), buf)) return buf;
    return path;
}

// Rewrites the file through its own descriptor: only for a file whose folder refuses new files.
bool writeInPlace(const std::string& path, std::string_view bytes, std::string* error) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        setError(error, path, "cannot write", errno);
        return false;
    }
    bool ok = writeFully(fd, bytes) && ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 && ::fsync(fd) == 0;
    int err = errno;
    ok = (::close(fd) == 0) && ok;
    if (!ok) setError(error, path, "cannot write", err);
    return ok;
}

}  // namespace

bool readAll(const std::string& path, std::string& bytes) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bytes.clear();
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        bytes.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return true;
}

bool writeAll(const std::string& requestedPath, std::string_view bytes, std::string* error) {
    const std::string path = resolveTarget(requestedPath);
    size_t slash = path.rfind('/');
    std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);

    struct stat old {};
    bool exists = ::stat(path.c_str(), &old) == 0;
    // A read-only file stays as it is, even where its folder would let a new file take its place
    // (the mode bits decide, so this holds for root as well).
    if (exists && ((old.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0)) {
        setError(error, path, "cannot write read-only file", EACCES);
        return false;
    }

    std::string temp = dir + "/." + name + ".tmpXXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        int err = errno;
        // A folder that refuses new files may still hold a writable file.
        if (exists && (err == EACCES || err == EPERM || err == EROFS) && ::access(path.c_str(), W_OK) == 0) {
            return writeInPlace(path, bytes, error);
        }
        setError(error, path, "cannot write", err);
        return false;
    }
    // The new file takes the old one's mode; where that cannot be set, the old file stays rather than
    // being replaced by one that others may read or that its owner can no longer run.
    if (::fchmod(fd, exists ? (old.st_mode & 07777) : 0644) != 0) {
        int err = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        setError(error, path, "cannot set the mode of", err);
        return false;
    }
    bool ok = writeFully(fd, bytes) && ::fsync(fd) == 0;
    int err = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        setError(error, path, "cannot write", err);
        return false;
    }
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

std::string writeProblem(const std::string& file) {
    const std::filesystem::path path(file);
    std::filesystem::path folder = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return "フォルダがありません: " + folder.string();
    bool exists = std::filesystem::exists(path, ec);
    if (exists && std::filesystem::is_directory(path, ec)) return "同じ名前のフォルダがあります";
    bool folderWritable = ::access(folder.c_str(), W_OK) == 0;
    bool fileWritable = exists && ::access(path.c_str(), W_OK) == 0;
    if (!folderWritable && !fileWritable) return "書き込みが許可されていません";
    return "書き込みに失敗しました（ディスクの空き容量などを確かめてください）";
}

}  // namespace atomic_file
