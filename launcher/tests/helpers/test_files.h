// Small helpers the launcher's tests share: a temporary folder, files written in Shift-JIS.
#pragma once
#include <string>
#include <vector>

class TempFolder {
public:
    static constexpr const char* kInMemory = "/dev/shm";  // where flushing costs nothing (if it exists)
    explicit TempFolder(const std::string& base = "");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// Writes UTF-8 lines to `path` as Shift-JIS with CR LF line ends.
void writeSjisLines(const std::string& path, const std::vector<std::string>& lines);
// The file's lines decoded to UTF-8, line ends removed (empty when the file is missing).
std::vector<std::string> readSjisLines(const std::string& path);
bool fileExists(const std::string& path);
// Waits (5 s at most) until `path` exists.
bool waitForFile(const std::string& path);
// "key value" lines of a test child's record: the values of one key, in order.
std::vector<std::string> recordValues(const std::string& recordPath, const std::string& key);
