// A profile-format file held in memory as its lines: the one implementation of reading and writing a key. The
// profile-file service (profile_file.h) reads the file into an image for every call; the launcher's menu and
// cmdpad's command lines keep one image for a whole load or save, so a long section costs one read and one write
// instead of one per key.
//
// Writing follows the Windows profile service on an existing file: a replaced line keeps the key as it is spelt
// in the file (and the section header is never rewritten); a new key goes right after the last key line of its
// section, before the blank and comment lines that close the section; a line that is written always ends with CR
// LF. Every other line keeps its bytes and its place.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace profile {

// The largest settings or menu file that is read: a menu of 999 items and 999 command lines at their longest is
// some 3 MB, so this leaves room for what other programs keep in the file, and a device or a runaway file at the
// path is refused before it fills the memory.
constexpr std::uint64_t kLargestFile = 16 * 1024 * 1024;

class Image {
public:
    // Reads `path` without waiting and within kLargestFile (checked_read.h); a missing file is an empty one, and
    // so is one that cannot be read, which readProblem() then names. A file holding bytes that are not Shift-JIS
    // is named on stderr, once per run (sjis_notice.h).
    explicit Image(std::string path);
    // An image of `bytes` (a file read earlier, or made up) that save() writes to `path` whatever that file
    // holds now: a document saved under another name keeps every line of the file it was opened from.
    Image(std::string path, std::string bytes);

    const std::string& path() const { return path_; }
    // Why the file could not be read ("通常のファイルではありません", "大きすぎます（16 MB まで）"); empty when it
    // was read or does not exist.
    const std::string& readProblem() const { return readProblem_; }

    // The value of the first matching key of the section, trimmed and cut to 254 bytes of Shift-JIS, or
    // `fallback`; names and values are UTF-8 on this side (bytes that are not Shift-JIS are kept, sjis.h).
    std::string read(const std::string& section, const std::string& key, const std::string& fallback) const;

    // Sets the key's value (see above). False, and nothing changed, when a name or the value holds a line break:
    // it would turn into lines of its own and change other keys.
    bool write(const std::string& section, const std::string& key, const std::string& value);

    // The file's bytes as they would be saved.
    std::string bytes() const;

    // For tools that report on a file in its own words (`kel6 --check`): the key as the file spells it (UTF-8),
    // or "" when the section holds no such key; and each line as it stands, with the key it holds.
    std::string keySpelling(const std::string& section, const std::string& key) const;
    std::size_t lineCount() const { return lines_.size(); }
    const std::string& lineBytes(std::size_t index) const { return lines_[index].text; }  // Shift-JIS, no end
    std::string keyOnLine(std::size_t index) const;  // "" where the line is no key line

    // Writes the image back atomically when it differs from what was read (or the file did not exist). False,
    // with `error` set, when the file could not be written; it is then left as it was. A file that could not be
    // read is never written: what it holds would be lost.
    bool save(std::string* error = nullptr) const;

private:
    struct Line {
        std::string text;  // Shift-JIS, without its line end
        std::string end;   // "\r\n", "\n", "\r" or "" (the last line without a line end)
        // What the line is, worked out once when it is read or written:
        enum class Kind { Other, Section, Key } kind = Kind::Other;
        std::string folded;          // the section's or key's name, case folded
        std::size_t valueStart = 0;  // a key line's value: after the equals sign
    };
    struct Place;
    // Where a section's first header stands, and its last key line and the first line of each of its keys as
    // counted from the header: a line put in before the section moves the header alone.
    struct SectionLines {
        std::size_t header = 0;
        std::size_t lastKey = 0;                            // lines after the header (0: the header itself)
        std::unordered_map<std::string, std::size_t> keys;  // case-folded key -> lines after the header
    };
    void splitLines();
    static void classify(Line& line, bool firstLine = false);
    void indexLines();
    void insertLine(std::size_t at, Line line);
    Place locate(const std::string& foldedSection, const std::string& foldedKey) const;

    std::string path_;
    std::string original_;
    bool existed_ = false;
    std::string readProblem_;
    std::vector<Line> lines_;
    // Every read and write finds its key here instead of walking the lines: a menu or cmdpad's long section
    // touches every key, which walking made cost the square of the file's length. Only a section's first header
    // counts (a later one with the same name is never read or written), and keys before any header belong to none.
    std::unordered_map<std::string, SectionLines> sections_;
};

}  // namespace profile
