// Text files the programs read are Shift-JIS (code page 932) with CR LF line ends; their sources here are UTF-8.
#pragma once
#include <filesystem>
#include <string>

namespace assets {

// UTF-8 text to CP932 with CR LF line ends; a character CP932 cannot hold is an error.
std::string toShiftJisText(const std::string& utf8, const std::string& nameForErrors);

// A stage map written as the map editor writes it: every line padded with blanks to the longest line of the
// three layers (trailing blanks not counted), then the terminator "E". The source holds the lines without
// padding and terminator. Checks the three layers and the row limits.
std::string renderMap(const std::filesystem::path& mapSource);

}  // namespace assets
