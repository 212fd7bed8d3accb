// Shift-JIS (code page 932) text: every text file of the suite is in it; the programs work in UTF-8.
//
// Bytes that are not Shift-JIS (a file saved as UTF-8, a lone lead byte, a byte no character starts with) are
// kept when a program reads a file and writes it back: decodeKeepingBytes turns each such byte into a
// private-use character of a range reserved for it, U+F700 + the byte (U+F780 to U+F7FF; CP932 itself decodes
// to no character there), and encode turns that character back into the same byte. What is shown to a user
// passes through shown(), which draws such a character as U+FFFD, as a plain decode would.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace sjis {

constexpr char32_t kRawByteBase = 0xF700;
// Whether `c` stands for a byte that was not Shift-JIS (U+F780 to U+F7FF).
inline bool isRawByte(char32_t c) { return c >= kRawByteBase + 0x80 && c <= kRawByteBase + 0xFF; }

// CP932 bytes to UTF-8. A byte sequence that is not valid CP932 becomes U+FFFD and decoding goes on at the
// next byte: for text that is only read and shown.
std::string decode(std::string_view cp932);

// CP932 bytes to UTF-8, for text that may be written back: each byte that cannot start a character where it
// stands becomes its reserved character (isRawByte) and decoding goes on at the next byte.
std::string decodeKeepingBytes(std::string_view cp932);

// UTF-8 to CP932 bytes. A reserved character becomes its byte again. A character CP932 cannot hold becomes
// "?"; invalid UTF-8 bytes become "?" too; and so does a kept lead byte that the byte written after it would
// complete into a character (it could not be read back as it was). `unheld`, when given, counts those "?".
std::string encode(std::string_view utf8);
std::string encode(std::string_view utf8, int& unheld);

// The text as a user sees it: every reserved character replaced by U+FFFD.
std::string shown(std::string_view utf8);

// Where the first byte that cannot start a character stands (std::string_view::npos when every byte is
// Shift-JIS).
std::size_t firstUnreadableByte(std::string_view cp932);

// Encoded bytes in which kept lead bytes stand at `keptLeadBytes` (in increasing order): where one would join
// the byte after it into a character, the character after it takes its other code if it has one that does not
// join (a character CP932 has two codes for), or else the kept byte becomes "?". Returns how many became "?".
int keepLeadBytesApart(std::string& bytes, const std::vector<std::size_t>& keptLeadBytes);

// Whether the two bytes read as one character (b1 a lead byte and b2 a trail byte of a character CP932 holds).
bool joinsInto(unsigned char b1, unsigned char b2);

// After a change of letter case (`after` is `before` with some letters changed, character for character): a
// letter right after a kept lead byte keeps its old case where the new one would join that byte into a
// character, which could then not be written back. ("\x82A" is kept; "\x82a" would read as "Ｂ".)
void keepCaseBesideKeptBytes(std::u32string_view before, std::u32string& after);

// Bytes the character takes in CP932: 1 for ASCII, half-width katakana and a reserved character, 2 for the
// rest (a character CP932 cannot hold counts as its "?" replacement: 1).
int byteLength(char32_t c);

}  // namespace sjis
