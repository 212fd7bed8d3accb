// Whole map texts to and from Shift-JIS. Maps are mostly ASCII with a few distinct other characters,
// so ASCII passes straight through and every other character is converted by the suite's Shift-JIS
// codec once per text and remembered. The results are exactly the codec's on the whole text.
#pragma once
#include <string>
#include <string_view>

namespace maptext {

// What becomes of a byte that cannot start a character where it stands: kept as its reserved character, for a
// text that is written back (the editor), or U+FFFD, for a text that is only read and shown (the game).
enum class UnreadableBytes { Kept, Replaced };

// Characters of Shift-JIS bytes, as sjis::decodeKeepingBytes (Kept) or sjis::decode (Replaced) gives them: each
// byte that cannot start a character where it stands becomes one character (one cell) and decoding goes on at
// the next byte.
std::u32string decodeShiftJis(std::string_view bytes, UnreadableBytes unreadable = UnreadableBytes::Kept);

// Shift-JIS bytes of the characters, as sjis::encode gives them: a reserved character becomes its byte
// again; a character Shift-JIS cannot hold, or a kept lead byte that the next byte would complete into a
// character, becomes "?" and is counted in `replaced`.
std::string encodeShiftJis(std::u32string_view text, int& replaced);

}  // namespace maptext
