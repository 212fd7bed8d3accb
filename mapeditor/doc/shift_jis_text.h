// Whole map texts to and from Shift-JIS. Maps are mostly ASCII with a few distinct other characters,
// so ASCII passes straight through and every other character is converted by the suite's Shift-JIS
// codec once per text and remembered. The results are exactly the codec's on the whole text.
#pragma once
#include <string>
#include <string_view>

namespace gridpen {

// Characters of Shift-JIS bytes, as sjis::decodeKeepingBytes gives them: a byte that cannot start a
// character where it stands becomes its reserved character (one cell) and decoding goes on at the next byte.
std::u32string decodeShiftJis(std::string_view bytes);

// Shift-JIS bytes of the characters, as sjis::encode gives them: a reserved character becomes its byte
// again; a character Shift-JIS cannot hold, or a kept lead byte that the next byte would complete into a
// character, becomes "?" and is counted in `replaced`.
std::string encodeShiftJis(std::u32string_view text, int& replaced);

}  // namespace gridpen
