#include "play_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "sjis.h"
#include "unique_fd.h"
#include "user_folders.h"
#include "vbtext.h"

namespace play_log {

std::string fileName(const std::tm& now) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d.log", now.tm_year + 1900, now.tm_mon + 1);
    return buf;
}

std::string blankControls(const std::string& stage) {
    std::string out = stage;
    for (char& c : out) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) c = ' ';  // ASCII never occurs inside a multi-byte UTF-8 character
    }
    return out;
}

std::string line(const std::tm& now, const std::string& stage, int32_t coins) {
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%02d-%02d-%04d %02d:%02d:%02d", now.tm_mon + 1, now.tm_mday,
                  now.tm_year + 1900, now.tm_hour, now.tm_min, now.tm_sec);
    return std::string(stamp) + "　ステージ「" + blankControls(stage) + "」　コイン「" + vb::Str(coins) + "」";
}

bool append(const std::string& folder, const std::tm& now, const std::string& stage, int32_t coins,
            std::string* error) {
    const std::string path = folder + "/" + fileName(now);
    auto fail = [&](int err) {
        if (error) *error = path + ": " + std::strerror(err);
        return false;
    };
    auto notRegular = [&](mode_t mode) {
        if (S_ISDIR(mode)) return fail(EISDIR);
        if (error) *error = path + ": 通常のファイルではありません";
        return false;
    };
    std::string folderError;
    if (!user_folders::makeFolder(folder, folderError)) {
        if (error) *error = folderError;
        return false;
    }
    const std::string bytes = sjis::encode(line(now, stage, coins)) + "\r\n";
    // Only a regular file is appended to: a pipe or a device at the path is not opened at all, and the open
    // never waits (a pipe put there after the look is refused by the check of what was opened).
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return notRegular(st.st_mode);
    UniqueFd file(::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644));
    if (!file) return fail(errno);
    if (::fstat(file.get(), &st) != 0) return fail(errno);
    if (!S_ISREG(st.st_mode)) return notRegular(st.st_mode);
    const int fd = file.get();
    ssize_t written;
    do {
        written = ::write(fd, bytes.data(), bytes.size());
    } while (written < 0 && errno == EINTR);
    const int writeError = written < 0 ? errno : ENOSPC;  // a short append means the disk is full
    bool complete = written == static_cast<ssize_t>(bytes.size());
    if (written > 0 && !complete) {
        // A short append (disk full) would leave half a line: take it back so the file stays whole.
        off_t end = ::lseek(fd, 0, SEEK_END);
        if (end >= written) (void)::ftruncate(fd, end - written);
    }
    const int closeError = file.reset() == 0 ? 0 : errno;
    if (!complete) return fail(writeError);
    if (closeError != 0) return fail(closeError);
    return true;
}

}  // namespace play_log
