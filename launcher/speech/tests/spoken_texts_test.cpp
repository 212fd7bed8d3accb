// Kanji read with the real MeCab and IPA dictionary, and texts left as written where MeCab is hidden (a library or a
// dictionary that is not there), with the reason told once.
#include "spoken_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kanji_reader.h"

namespace {

TEST(KanjiReader, WordsWithKanjiBecomeTheirReadingAndTheRestStaysAsWritten) {
    std::unique_ptr<KanjiReader> reader;
    const Outcome opened = KanjiReader::open({}, reader);
    ASSERT_TRUE(opened) << opened.reason() << " (the packages mecab-ipadic-utf8 and libmecab2 are needed)";
    struct Case {
        const char* text;
        const char* spoken;
    };
    const Case cases[] = {
        {"草原", "そうげん"},
        {"音楽を聞く", "おんがくをきく"},
        {"ゲームで遊ぶ", "ゲームであそぶ"},  // the katakana word stays katakana
        {"ステージ「草原」だけ", "ステージ「そうげん」だけ"},
        {"終了", "しゅうりょう"},
        {"hop4 で 草原 を 遊ぶ", "hop4 で そうげん を あそぶ"},  // blanks between words are kept
        {"  草原  ", "  そうげん  "},                            // and at both ends
        {"おわり", "おわり"},                                    // no kanji: as written
        {"Mozart", "Mozart"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(reader->read(c.text), c.spoken) << c.text;
}

TEST(SpokenTexts, TheMenusTextsAreReadAndAnUnpreparedTextIsReadWhenAsked) {
    std::vector<std::string> told;
    SpokenTexts texts({}, [&told](const std::string& why) { told.push_back(why); });
    texts.prepare({"草原", "", "音楽を聞く", "草原", "あそぶ"});
    EXPECT_EQ(texts.spoken("草原"), "そうげん");
    EXPECT_EQ(texts.spoken("音楽を聞く"), "おんがくをきく");
    EXPECT_EQ(texts.spoken("あそぶ"), "あそぶ");
    EXPECT_EQ(texts.spoken("洞窟"), "どうくつ");  // not among the menu's texts
    texts.prepare({"高所"});                      // the next menu
    EXPECT_EQ(texts.spoken("高所"), "こうしょ");
    EXPECT_EQ(told, std::vector<std::string>{});
}

TEST(SpokenTexts, WithoutMecabTextsGoAsWrittenAndTheReasonIsToldOnce) {
    struct Case {
        const char* name;
        MecabPlace place;
        const char* named;  // in the reason
    };
    const Case cases[] = {
        {"no library", {"libmecab-not-installed.so.2", MecabPlace{}.dictionary}, "libmecab-not-installed.so.2"},
        {"no dictionary", {MecabPlace{}.library, "/nonexistent/ipadic-utf8"}, "/nonexistent/ipadic-utf8"},
        {"not MeCab", {"libc.so.6", MecabPlace{}.dictionary}, "libc.so.6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> told;
        SpokenTexts texts(c.place, [&told](const std::string& why) { told.push_back(why); });
        texts.prepare({"草原", "音楽を聞く", "あそぶ"});
        EXPECT_EQ(texts.spoken("草原"), "草原");
        EXPECT_EQ(texts.spoken("音楽を聞く"), "音楽を聞く");
        texts.prepare({"洞窟"});
        EXPECT_EQ(texts.spoken("洞窟"), "洞窟");
        ASSERT_EQ(told.size(), 1u);
        EXPECT_NE(told[0].find(c.named), std::string::npos) << told[0];
        EXPECT_NE(told[0].find("mecab-ipadic-utf8"), std::string::npos) << told[0];
    }
}

}  // namespace
