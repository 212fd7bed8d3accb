// A menu definition file held in memory while it is read or written back, with the settings class's typed calls.
//
// The settings class reads and rewrites the whole file for every key; a menu touches one key per item field and
// per command line, so a cycle of a 300-line menu would parse the file some 700 times and rewrite it 300 times,
// and cmdpad's save of 999 lines would take seconds. MenuFileImage reads the file once, applies the very same
// key reads and writes as the settings class (the same profile::Image rules, the same padding, number and
// truth-value texts), and writes the file back once, atomically, and only when its bytes changed. Its results
// are checked against the settings class itself by the tests.
#pragma once
#include <cstdint>
#include <string>

#include "profile_image.h"
#include "vbtext.h"

class MenuFileImage {
public:
    // Reads `path` (a missing or unreadable file is an empty one; readProblem() names the second).
    explicit MenuFileImage(std::string path) : image_(std::move(path)) {}
    // An image of `bytes` that save() writes to `path` (see profile::Image).
    MenuFileImage(std::string path, std::string bytes) : image_(std::move(path), std::move(bytes)) {}

    // Why the file could not be read; empty when it was read or does not exist (see profile::Image).
    const std::string& readProblem() const { return image_.readProblem(); }

    // The section that the calls below use, as Pr_IniLabel of the settings class.
    std::string Pr_IniLabel;

    // The settings class's typed calls, on the image.
    std::string Get_iniSTR(const std::string& g_key, const std::string& g_miss) const;
    int32_t Get_iniLONG(const std::string& g_key,
                        int32_t g_miss) const;  // throws SettingsValueError
    vb::Flag Get_iniBOOL(const std::string& g_key,
                         vb::Flag g_miss) const;  // throws SettingsValueError
    // False (nothing written) where the settings class's write would be refused: a line break in the section,
    // the key or the value.
    bool Set_iniSTR(const std::string& s_key, const std::string& s_word);
    bool Set_iniLONG(const std::string& s_key, int32_t s_l);
    bool Set_iniBOOL(const std::string& s_key, vb::Flag s_l);

    // Writes the image back when it differs from what was read (or the file did not exist). False, with `error`
    // set, when the file could not be written; it is then left as it was.
    bool save(std::string* error = nullptr) const { return image_.save(error); }

    // The file's bytes as they would be saved.
    std::string bytes() const { return image_.bytes(); }

private:
    profile::Image image_;
};
