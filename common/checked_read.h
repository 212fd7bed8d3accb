// Reading a whole file that comes from outside (a stage's map, pictures, sounds, music, settings) with the
// checks that keep a bad path from hanging or flooding the program: only a regular file is read, it is opened
// without blocking (a pipe or a device at the path is refused at once instead of waiting for a writer), and a
// file larger than the limit for its kind is refused before any of it is read (and again if it grows while it is
// read).
#pragma once
#include <cstdint>
#include <string>

namespace checked_read {

enum class Outcome {
    Read,        // `bytes` holds the whole file
    Missing,     // no file at the path (or a folder on the way is missing)
    NotRegular,  // a folder, pipe, device or socket
    TooLarge,    // larger than the limit
    Failed,      // could not be opened or read (permissions, an I/O error)
};

struct Result {
    Outcome outcome = Outcome::Failed;
    std::uint64_t size = 0;  // the file's size when it was opened
    bool folder = false;     // NotRegular: a folder stands at the path
    bool ok() const { return outcome == Outcome::Read; }
};

Result readFile(const std::string& path, std::uint64_t limit, std::string& bytes);

// A short reason in Japanese for a result that is not Read, e.g. "通常のファイルではありません", "フォルダです",
// "大きすぎます（64 MB まで）".
std::string reason(const Result& result, std::uint64_t limit);

}  // namespace checked_read
