#include "voice_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "unique_fd.h"

std::string voiceFilePath(const std::string& voice, const std::string& menuFile) {
    if (voice.empty()) return "";
    const std::filesystem::path path(voice);
    if (path.is_absolute()) return voice;
    return (std::filesystem::absolute(menuFile).parent_path() / path).string();
}

Outcome voiceFileReadable(const std::string& path) {
    // Opened without waiting, so a pipe or device named by mistake cannot hold the caller.
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd) return Outcome::failed(path + ": " + std::strerror(errno));
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return Outcome::failed(path + ": " + std::strerror(errno));
    if (!S_ISREG(st.st_mode)) return Outcome::failed(path + ": not a file");
    std::array<char, 12> header{};
    const ssize_t got = ::read(fd.get(), header.data(), header.size());
    if (got < 0) return Outcome::failed(path + ": " + std::strerror(errno));
    if (got < 12 || std::memcmp(header.data(), "RIFF", 4) != 0 || std::memcmp(header.data() + 8, "WAVE", 4) != 0) {
        return Outcome::failed(path + ": not a WAV file");
    }
    return Outcome::done();
}
