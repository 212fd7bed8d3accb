// The command lines of a menu file's "DVC" section, held as a numbered list of texts.
// Line n lives under the key "\n" (a backslash, then n in decimal); the list is read until the
// first missing key or the first line whose whole text is "miss".
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "settings_file.h"

class MenuCommandLines {
public:
    // Entry 0 exists but holds no line; lines are numbered 1 to LineCount.
    std::vector<std::string> LineList{std::string()};
    int32_t LineCount = 0;
    // The menu file: P_Label is "DVC", P_File the file named on the command line or the default.
    C_INI3b Ini;

    MenuCommandLines();

    // Start-up: the file from the command line (or the default), section "DVC", lines loaded.
    void StartUp(const std::vector<std::string>& arguments);

    void LinesClear();
    void LinesAdd(const std::string& text);
    // Reads the lines; where the file stands but cannot be read (a pipe, a device, a folder, too large), none are
    // read and LoadProblem names the file and the reason.
    void LinesLoad();
    std::string LoadProblem;
    // Writes lines 1 to LineCount; keys numbered above LineCount stay in the file untouched.
    // Returns false (and says why in `error`) when the file does not hold the lines afterwards,
    // so a failed write is never taken for a saved file.
    bool LinesSave(std::string* error = nullptr);

    // "\1", "\2", ...
    static std::string LineKey(int32_t n);
};

// The menu file to edit: the program's arguments joined by blanks, taken whole (quotes are part
// of the name); an empty command line keeps the settings file named after the program.
std::string MenuFileFromArguments(const std::vector<std::string>& arguments, const std::string& defaultFile);
