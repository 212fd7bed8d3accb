#include "care_record.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "unique_fd.h"
#include "user_folders.h"

namespace care_record {

Outcome append(const std::string& folder, const std::string& header, const std::string& line) {
    std::string why;
    if (!user_folders::makeFolder(folder, why)) return Outcome::failed(why);
    const std::string path = folder + "/" + FileName;
    // O_NOFOLLOW: a link planted under the record's name cannot send the lines elsewhere.
    UniqueFd fd(::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644));
    if (!fd) return Outcome::failed(path + ": " + std::strerror(errno));
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return Outcome::failed(path + ": " + std::strerror(errno));
    if (!S_ISREG(st.st_mode)) return Outcome::failed(path + ": not a regular file");
    const std::string bytes = (st.st_size == 0 ? header + "\n" : std::string()) + line + "\n";
    ssize_t written;
    do {
        written = ::write(fd.get(), bytes.data(), bytes.size());
    } while (written < 0 && errno == EINTR);
    if (written != static_cast<ssize_t>(bytes.size())) {
        const int error = written < 0 ? errno : ENOSPC;
        // A short append (disk full) would leave half a line: take it back so the file stays whole.
        if (written > 0) {
            const off_t end = ::lseek(fd.get(), 0, SEEK_END);
            if (end >= written) (void)!::ftruncate(fd.get(), end - written);
        }
        return Outcome::failed(path + ": " + std::strerror(error));
    }
    if (fd.reset() != 0) return Outcome::failed(path + ": " + std::strerror(errno));
    return Outcome::done();
}

}  // namespace care_record
