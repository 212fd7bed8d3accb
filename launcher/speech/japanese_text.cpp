#include "japanese_text.h"

#include <algorithm>

#include "utf8.h"

namespace japanese_text {

namespace {

bool isKanji(char32_t c) {
    return (c >= 0x4E00 && c <= 0x9FFF) ||    // CJK unified ideographs
           (c >= 0x3400 && c <= 0x4DBF) ||    // extension A
           (c >= 0xF900 && c <= 0xFAFF) ||    // compatibility ideographs
           (c >= 0x20000 && c <= 0x3134F) ||  // extensions B to G
           c == 0x3005;                       // 々
}

bool isKana(char32_t c) {
    return (c >= 0x3041 && c <= 0x309F) ||  // hiragana
           (c >= 0x30A0 && c <= 0x30FF) ||  // katakana, ー
           (c >= 0xFF66 && c <= 0xFF9F);    // half-width katakana
}

}  // namespace

bool isJapanese(std::string_view text) {
    const std::u32string chars = utf8::toU32(text);
    return std::any_of(chars.begin(), chars.end(), [](char32_t c) { return isKana(c) || isKanji(c); });
}

bool hasKanji(std::string_view text) {
    const std::u32string chars = utf8::toU32(text);
    return std::any_of(chars.begin(), chars.end(), isKanji);
}

std::string toHiragana(std::string_view text) {
    std::u32string chars = utf8::toU32(text);
    for (char32_t& c : chars) {
        // ァ (U+30A1) to ヶ (U+30F6) lie 0x60 above ぁ to ゖ.
        if (c >= 0x30A1 && c <= 0x30F6) c -= 0x60;
    }
    return utf8::fromU32(chars);
}

}  // namespace japanese_text
