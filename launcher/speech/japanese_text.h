// What the speech side needs to know about a text's script: whether it is Japanese (so the speech service is
// told the language), whether it holds kanji (so it is worth a reading), and katakana turned into hiragana.
#pragma once
#include <string>
#include <string_view>

namespace japanese_text {

// Kana (full or half width) or a kanji anywhere in the UTF-8 text.
bool isJapanese(std::string_view text);
// A kanji (CJK ideographs and their iteration mark 々) anywhere in the UTF-8 text.
bool hasKanji(std::string_view text);
// Every katakana that has a hiragana twin replaced by it; everything else (ー, half-width kana, Latin) as it is.
std::string toHiragana(std::string_view text);

}  // namespace japanese_text
