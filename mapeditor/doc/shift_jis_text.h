// Whole map texts to and from Shift-JIS. Maps are mostly ASCII with a few distinct other characters,
// so ASCII passes straight through and every other character is converted by the suite's Shift-JIS
// codec once per text and remembered. The results are exactly the codec's on the whole text.
#pragma once
#include <string>
#include <string_view>

namespace gridpen {

// Characters of Shift-JIS bytes; a sequence the codec cannot convert becomes U+FFFD and decoding goes
// on at the next byte.
std::u32string decodeShiftJis(std::string_view bytes);

// Shift-JIS bytes of the characters; a character Shift-JIS cannot hold becomes "?" and is counted
// in `replaced`.
std::string encodeShiftJis(std::u32string_view text, int& replaced);

}  // namespace gridpen
