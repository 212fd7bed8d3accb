// The menu definition file held in memory while a menu is read or written back.
//
// The settings class reads and rewrites the whole file for every key; a menu touches one key per
// item field and per command line, so a cycle of a 300-line menu would parse the file some 700
// times and rewrite it 300 times (seconds per cycle). MenuFileImage reads the file once, answers and
// applies the very same key reads and writes as the profile-file service and the settings class
// (same matching, trimming, 254-byte cut, 255-character padding, number and truth-value texts), and
// writes the file back once, atomically, and only when its bytes changed. Its results are checked
// against the settings class itself by the tests.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "vbtext.h"

class MenuFileImage {
public:
    // Reads `path` (a missing or unreadable file is an empty one).
    explicit MenuFileImage(std::string path);

    // The section that the calls below use, as Pr_IniLabel of the settings class.
    std::string Pr_IniLabel;

    // The settings class's typed calls, on the image.
    std::string Get_iniSTR(const std::string& g_key, const std::string& g_miss) const;
    int32_t Get_iniLONG(const std::string& g_key, int32_t g_miss) const;  // throws SettingsValueError
    void Set_iniSTR(const std::string& s_key, const std::string& s_word);
    void Set_iniLONG(const std::string& s_key, int32_t s_l);
    void Set_iniBOOL(const std::string& s_key, vb::Flag s_l);

    // Writes the image back when it differs from what was read (or the file did not exist).
    // False, with `error` set, when the file could not be written; it is then left as it was.
    bool save(std::string* error = nullptr) const;

    // The file's bytes as they would be saved.
    std::string bytes() const;

private:
    struct Line {
        std::string text;  // Shift-JIS
        std::string end;   // "\r\n", "\n" or "" (the last line without a line end)
        // What the line is, worked out once when it is read or written:
        enum class Kind { Other, Section, Key } kind = Kind::Other;
        std::string folded;     // the section's or key's name, case folded
        size_t valueStart = 0;  // a key line's value: after the equals sign
        bool blank = true;      // nothing but blanks and tabs
    };
    static void classify(Line& line);
    struct Place;
    Place locate(const std::string& foldedSection, const std::string& foldedKey) const;
    std::string read(const std::string& key, const std::string& fallback) const;
    void write(const std::string& key, const std::string& value);

    std::string path_;
    std::string original_;
    bool existed_ = false;
    std::vector<Line> lines_;
};
