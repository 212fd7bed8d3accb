// Shift-JIS (code page 932) text: every text file of the suite is in it; the programs work in UTF-8.
#pragma once
#include <string>
#include <string_view>

namespace sjis {

// CP932 bytes to UTF-8. A byte sequence that is not valid CP932 becomes U+FFFD and decoding goes on.
std::string decode(std::string_view cp932);

// UTF-8 to CP932 bytes. A character CP932 cannot hold becomes "?"; invalid UTF-8 bytes become "?" too.
std::string encode(std::string_view utf8);

// Bytes the character takes in CP932: 1 for ASCII and half-width katakana, 2 for the rest
// (a character CP932 cannot hold counts as its "?" replacement: 1).
int byteLength(char32_t c);

}  // namespace sjis
