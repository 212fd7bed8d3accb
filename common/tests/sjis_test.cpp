#include "sjis.h"

#include <gtest/gtest.h>

#include "not_shift_jis.h"
#include "utf8.h"

namespace {

TEST(Sjis, RoundTripsJapaneseText) {
    const std::string text = "設定ｶﾅ草原２ ♪→○★※×ABC";
    std::string bytes = sjis::encode(text);
    EXPECT_EQ(sjis::decode(bytes), text);
    EXPECT_EQ(sjis::encode("設定"), "\x90\xdd\x92\xe8");
}

// Every ASCII code is itself in CP932, alone (the short way) and beside a character that needs converting.
TEST(Sjis, AsciiIsItselfBothWays) {
    std::string ascii;
    for (int c = 0; c < 0x80; ++c) ascii.push_back(static_cast<char>(c));
    const std::string kanji = "漢";
    const std::string kanjiBytes = sjis::encode(kanji);
    ASSERT_EQ(kanjiBytes.size(), 2u);
    EXPECT_EQ(sjis::encode(ascii), ascii);
    EXPECT_EQ(sjis::decode(ascii), ascii);
    EXPECT_EQ(sjis::decodeKeepingBytes(ascii), ascii);
    EXPECT_EQ(sjis::encode(ascii + kanji), ascii + kanjiBytes);
    EXPECT_EQ(sjis::decode(ascii + kanjiBytes), ascii + kanji);
    int unheld = 0;
    EXPECT_EQ(sjis::encode(ascii, unheld), ascii);
    EXPECT_EQ(unheld, 0);
}

TEST(Sjis, InvalidBytesDecodeToReplacementCharacter) {
    EXPECT_EQ(sjis::decode("a\xff" "b"), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(sjis::decode("\x90"), "\xEF\xBF\xBD");  // a lead byte cut off at the end
    EXPECT_EQ(sjis::decode(std::string("x\0y", 3)), std::string("x\0y", 3));
}

TEST(Sjis, BytesThatAreNotShiftJisAreKeptAndShownAsBefore) {
    for (const NotShiftJisCase& c : notShiftJisValues()) {
        SCOPED_TRACE(c.name);
        for (const std::string& bytes : {c.bytes, "[" + c.bytes + "]\r\n", c.bytes + "\r\n" + c.bytes}) {
            const std::string text = sjis::decodeKeepingBytes(bytes);
            EXPECT_EQ(sjis::encode(text), bytes);
            EXPECT_EQ(sjis::shown(text), sjis::decode(bytes));  // what a user sees does not change
            EXPECT_TRUE(utf8::isValid(text));
        }
    }
    // Each kept byte is one reserved character, one column.
    EXPECT_EQ(utf8::toU32(sjis::decodeKeepingBytes("a\x81" "1\xFF")), U"a\uF7811\uF7FF");
    EXPECT_TRUE(sjis::isRawByte(U'\uF781'));
    EXPECT_FALSE(sjis::isRawByte(U'\uF77F'));
    EXPECT_EQ(sjis::byteLength(U'\uF781'), 1);
    // Clean Shift-JIS decodes as it always did.
    const std::string clean = sjis::encode("設定ｶﾅ草原２ ♪ ABC\r\n");
    EXPECT_EQ(sjis::decodeKeepingBytes(clean), sjis::decode(clean));
}

TEST(Sjis, AKeptLeadByteThatTheNextByteWouldCompleteBecomesAQuestionMark) {
    int unheld = 0;
    // 81 41 and 81 81 are characters: the kept 81 could not be read back where it stands.
    EXPECT_EQ(sjis::encode("\uF781A \uF781\uF781\uF781", unheld), "?A ??\x81");
    EXPECT_EQ(unheld, 3);
    unheld = 0;
    EXPECT_EQ(sjis::encode("\uF781 \uF7FFA\uF781", unheld), "\x81 \xFF" "A\x81");  // nothing joins here
    EXPECT_EQ(unheld, 0);
    // EE EE is no character, so the middle EE below is kept; EE 93 is a character with two codes whose
    // standard one, FB AF, would join that EE: it keeps the code it was read with (found by fuzzing).
    const std::string twoCodes = "\xEE\xEE\xEE\xEE\x93x";
    unheld = 0;
    EXPECT_EQ(sjis::encode(sjis::decodeKeepingBytes(twoCodes), unheld), twoCodes);
    EXPECT_EQ(unheld, 0);
    EXPECT_EQ(sjis::encode(sjis::decode("\xEE\x93")), "\xFB\xAF");  // alone, the standard code
    EXPECT_TRUE(sjis::joinsInto(0x81, 0x41));
    EXPECT_FALSE(sjis::joinsInto(0x81, 0x20));
    EXPECT_FALSE(sjis::joinsInto(0x85, 0x40));  // a pair no character has
    EXPECT_FALSE(sjis::joinsInto(0x41, 0x41));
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

// Valid exactly when decoding replaces nothing.
TEST(Utf8, ValidWhenNothingIsReplaced) {
    const std::string cases[] = {"",
                                 "plain",
                                 "草原\xEF\xBF\xBD",
                                 "\xF0\x9F\x98\x80",
                                 "a\xC3",
                                 "\xC0\x80",
                                 "\xED\xA0\x80",
                                 "\xF4\x90\x80\x80",
                                 "\x80",
                                 "\xE8\x8D",
                                 "\xFF"};
    for (const std::string& text : cases) {
        EXPECT_EQ(utf8::isValid(text), utf8::fromU32(utf8::toU32(text)) == text) << text;
    }
    EXPECT_TRUE(utf8::isValid("草原\xEF\xBF\xBD"));
    EXPECT_FALSE(utf8::isValid("\xED\xA0\x80"));  // a surrogate
}

}  // namespace
