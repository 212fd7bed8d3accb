#include "kel6_test_files.h"

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "sjis.h"
#include "wait_for.h"

void writeSjisLines(const std::string& path, const std::vector<std::string>& lines) {
    std::ofstream out(path, std::ios::binary);
    for (const std::string& line : lines) out << sjis::encode(line) << "\r\n";
}

std::vector<std::string> readSjisLines(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(sjis::decode(line));
    }
    return lines;
}

void writeTinyBmp(const std::string& path) {
    auto le = [](uint32_t v, int bytes) {
        std::string s;
        for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
        return s;
    };
    const std::string pixel("\x00\x80\xFF\x00", 4);  // one orange pixel, its row padded to four bytes
    std::string bmp = "BM" + le(54 + 4, 4) + le(0, 4) + le(54, 4);
    bmp += le(40, 4) + le(1, 4) + le(1, 4) + le(1, 2) + le(24, 2) + le(0, 4) + le(4, 4) + le(2835, 4) + le(2835, 4) +
           le(0, 4) + le(0, 4);
    writeBytes(path, bmp + pixel);
}

bool fileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

bool waitForFile(const std::string& path) {
    return WaitFor([&] { return fileExists(path); }, std::chrono::seconds(5));
}

std::vector<std::string> recordValues(const std::string& recordPath, const std::string& key) {
    std::vector<std::string> values;
    std::ifstream in(recordPath);
    std::string line;
    while (std::getline(in, line)) {
        if (line.compare(0, key.size() + 1, key + " ") == 0) values.push_back(line.substr(key.size() + 1));
    }
    return values;
}

std::string portableLauncherIn(const std::string& folder) {
    namespace fs = std::filesystem;
    fs::create_directories(fs::path(folder) / "data");
    const fs::path launcher = fs::path(folder) / "kel6";
    fs::copy_file(KEL6_TERMINAL, launcher, fs::copy_options::overwrite_existing);
    fs::permissions(launcher, fs::perms::owner_all);
    return launcher.string();
}
