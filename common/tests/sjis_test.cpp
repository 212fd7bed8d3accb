#include "sjis.h"

#include <gtest/gtest.h>

#include "utf8.h"

namespace {

TEST(Sjis, RoundTripsJapaneseText) {
    const std::string text = "設定ｶﾅ草原２ ♪→○★※×ABC";
    std::string bytes = sjis::encode(text);
    EXPECT_EQ(sjis::decode(bytes), text);
    EXPECT_EQ(sjis::encode("設定"), "\x90\xdd\x92\xe8");
}

TEST(Sjis, InvalidBytesDecodeToReplacementCharacter) {
    EXPECT_EQ(sjis::decode("a\xff" "b"), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(sjis::decode("\x90"), "\xEF\xBF\xBD");  // a lead byte cut off at the end
    EXPECT_EQ(sjis::decode(std::string("x\0y", 3)), std::string("x\0y", 3));
}

TEST(Sjis, CharactersWithoutCp932FormBecomeQuestionMarks) {
    EXPECT_EQ(sjis::encode("a😀b"), "a?b");
    EXPECT_EQ(sjis::encode("é"), "?");
    EXPECT_EQ(sjis::encode("a\xff" "b"), "a?b");  // invalid UTF-8
}

TEST(Sjis, ByteLengthFollowsTheEncoding) {
    EXPECT_EQ(sjis::byteLength(U'A'), 1);
    EXPECT_EQ(sjis::byteLength(U'ｶ'), 1);
    EXPECT_EQ(sjis::byteLength(U'草'), 2);
    EXPECT_EQ(sjis::byteLength(U'♪'), 2);
    EXPECT_EQ(sjis::byteLength(U'×'), 2);
}

TEST(Utf8, InvalidSequencesBecomeReplacementCharacters) {
    EXPECT_EQ(utf8::toU32("a\xC3"), U"a\uFFFD");
    EXPECT_EQ(utf8::toU32("\xE8\x8D\x89"), U"草");
    EXPECT_EQ(utf8::toU32("\xC0\x80"), U"\uFFFD\uFFFD");  // over-long form
    EXPECT_EQ(utf8::fromU32(U"草a"), "草a");
}

}  // namespace
