// A fresh folder under the system's temporary folder (or under `base` when that is a folder), removed with
// everything in it when the test is done, also where the test took its own permissions away. The name is
// lower case: the launcher lowers the paths in its menu lines, so its tests need folders that survive that.
#pragma once
#include <filesystem>
#include <string>

class TempFolder {
public:
    static constexpr const char* kInMemory = "/dev/shm";  // where flushing costs nothing (if it exists)
    explicit TempFolder(const std::string& base = "");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    // The same as a filesystem path, for joining with "/".
    std::filesystem::path dir() const { return path_; }
    // The path of `name` in the folder ("a.txt", "data/se0.wav").
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// The whole file's bytes (none when it is missing), and a file made of exactly these bytes; a failed write
// throws (folders on the way are not made).
std::string readBytes(const std::string& path);
void writeBytes(const std::string& path, const std::string& bytes);
