// A temporary folder removed with everything in it when the test ends.
#pragma once
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <stdlib.h>

class TempDir {
public:
    static constexpr const char* kInMemory = "/dev/shm";  // where flushing costs nothing (if it exists)

    explicit TempDir(const std::string& base = "") {
        std::error_code ec;
        const std::filesystem::path folder = !base.empty() && std::filesystem::is_directory(base, ec)
                                                 ? std::filesystem::path(base)
                                                 : std::filesystem::temp_directory_path();
        std::string pattern = (folder / "suite-test-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    const std::filesystem::path& path() const { return path_; }

    static void write(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

private:
    std::filesystem::path path_;
};
