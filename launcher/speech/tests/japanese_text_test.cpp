// Which texts count as Japanese and which hold kanji, and katakana turned into hiragana.
#include "japanese_text.h"

#include <gtest/gtest.h>

namespace {

TEST(JapaneseText, ScriptsAreToldApart) {
    struct Case {
        const char* text;
        bool japanese, kanji;
    };
    const Case cases[] = {
        {"", false, false},      {"Mozart 2", false, false},   {"Ünïcödé «»", false, false},
        {"あそぶ", true, false}, {"ステージ", true, false},    {"ｹﾞｰﾑ", true, false},  // half-width katakana
        {"草原", true, true},    {"ゲームで遊ぶ", true, true}, {"人々", true, true},
        {"OK 終了", true, true}, {"\xff\xfe", false, false},  // no UTF-8 at all
    };
    for (const Case& c : cases) {
        EXPECT_EQ(japanese_text::isJapanese(c.text), c.japanese) << c.text;
        EXPECT_EQ(japanese_text::hasKanji(c.text), c.kanji) << c.text;
    }
}

TEST(JapaneseText, KatakanaBecomesHiraganaAndNothingElseChanges) {
    EXPECT_EQ(japanese_text::toHiragana("ソウゲン"), "そうげん");
    EXPECT_EQ(japanese_text::toHiragana("ァヴヵヶ"), "ぁゔゕゖ");                  // the ends of the range
    EXPECT_EQ(japanese_text::toHiragana("ゲーム・ワールド"), "げーむ・わーるど");  // ー and ・ stay
    EXPECT_EQ(japanese_text::toHiragana("ｹﾞｰﾑ ABC 草"), "ｹﾞｰﾑ ABC 草");
}

}  // namespace
