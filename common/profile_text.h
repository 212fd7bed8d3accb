// The line-level rules of the profile format, on Shift-JIS bytes: shared by the profile-file service and
// by the launcher's in-memory copy of a menu file, so both read and write a file the same way.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace profile::text {

constexpr std::size_t kValueBytes = 254;  // what a read returns at most: a 255-byte buffer less its NUL

bool isLeadByte(unsigned char b);

// Upper case of the single-byte ASCII letters only: the trail byte of a double-byte character is left alone.
std::string foldCase(std::string_view cp932);

// Blanks and tabs removed at both ends.
std::string_view trimBlanks(std::string_view s);

// The first n bytes at most, never ending inside a double-byte character.
std::string_view cutBytes(std::string_view s, std::size_t n);

// The section name of a "[name]" line (folded), or false when the line is no section header.
bool sectionName(std::string_view text, std::string& folded);

// The key of a "key=value" line (folded) and where its value starts, or false.
bool keyOf(std::string_view text, std::string& folded, std::size_t& valueStart);

// Lines are split at LF only: a last line ended by nothing or by a lone CR needs a proper end before
// anything can follow it, or the new text would join that line.
inline bool endsWithLineFeed(std::string_view lineEnd) { return !lineEnd.empty() && lineEnd.back() == '\n'; }

}  // namespace profile::text
