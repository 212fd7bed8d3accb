// The "DVC" section of a menu file: command line n is the value of the key "\n" (a backslash, then n in decimal
// without blanks or leading zeros). The launcher and cmdpad read and write the lines here; each decides where
// its list ends.
#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string>

class MenuFileImage;

namespace command_section {

inline constexpr const char* kName = "DVC";

// "\1", "\2", ...
std::string lineKey(int32_t n);

// Gives the values of lines 1, 2, ... to `take` in order, each as the settings class reads it (`missing` for a
// line the file has no key for), until `take` returns false or `limit` lines have been given.
void readLines(MenuFileImage& file, int32_t limit, const std::string& missing,
               const std::function<bool(const std::string& value)>& take);

// Writes `lines` as lines 1, 2, ... with the settings class's write; keys numbered higher stay as they are.
void writeLines(MenuFileImage& file, std::span<const std::string> lines);

}  // namespace command_section
