// Writing a whole menu back through the settings class costs one complete, flushed rewrite of the
// file per key: a thousand for a long command list, at every cycle. A BatchedSave lets the settings
// class make those writes on a scratch copy in memory-backed storage and then replaces the real file
// once, atomically, and only when its bytes changed: the same final file, written once or not at all.
#pragma once
#include <string>

class BatchedSave {
public:
    // Copies `target` (if it exists) to a scratch file. When no scratch file can be made, path()
    // is `target` itself and the writes go straight to it.
    explicit BatchedSave(std::string target);
    ~BatchedSave();  // removes the scratch file
    BatchedSave(const BatchedSave&) = delete;
    BatchedSave& operator=(const BatchedSave&) = delete;

    // Where the writes go.
    const std::string& path() const { return path_; }

    // Puts the result in place. False (with `error` set) when the target could not be written;
    // it is then left as it was.
    bool commit(std::string* error = nullptr);

private:
    std::string target_;
    std::string path_;
    std::string original_;
    bool existed_ = false;
    bool scratch_ = false;
};
