#include "test_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "sjis.h"

// Lower-case names only: menu lines reach the launcher lowered, paths in them included.
TempFolder::TempFolder(const std::string& base) {
    std::filesystem::path parent = std::filesystem::temp_directory_path();
    std::error_code ec;
    if (!base.empty() && std::filesystem::is_directory(base, ec)) parent = base;
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        char name[32];
        std::snprintf(name, sizeof name, "kel6-test-%08x", static_cast<unsigned>(random()));
        std::string candidate = (parent / name).string();
        if (::mkdir(candidate.c_str(), 0700) == 0) {
            path_ = candidate;
            return;
        }
    }
    std::abort();
}

TempFolder::~TempFolder() {
    std::error_code ec;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
}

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

bool fileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

bool waitForFile(const std::string& path) {
    for (int i = 0; i < 1000; ++i) {
        if (fileExists(path)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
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
