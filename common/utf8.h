// UTF-8 <-> UTF-32 for code that works character by character (map rows, text columns).
#pragma once
#include <string>
#include <string_view>

namespace utf8 {

// Invalid bytes become U+FFFD.
std::u32string toU32(std::string_view s);
std::string fromU32(std::u32string_view s);
std::string fromChar(char32_t c);

// Whether the bytes are valid UTF-8 throughout.
bool isValid(std::string_view s);

}  // namespace utf8
