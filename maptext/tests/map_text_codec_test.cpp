// The map text conversion gives exactly what the Shift-JIS codec gives on the whole text,
// for valid text, bytes that are not Shift-JIS (kept, or replaced as the game reads them) and characters
// Shift-JIS cannot hold.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "map_text_codec.h"
#include "sjis.h"
#include "utf8.h"

namespace maptext {
namespace {

TEST(MapTextCodec, DecodingMatchesTheCodec) {
    std::vector<std::string> cases = {
        "",  "   ABC E\r\n", "\x91\x90\x8c\xb4",  // 草原
        "\xb4\xda\xcd\xde",                        // half-width katakana
        "\x85\x40",                                // a lead byte of an empty row
        "\x82\x20X", "\x82", "A\x81", "\x80\xa0\xfd\xfe\xff", "\x81\x81\x40\x5c\x7e",
    };
    std::mt19937 random(4242);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int n = 0; n < 300; ++n) {
        std::string bytes;
        for (int k = 0; k < 40; ++k) bytes.push_back(static_cast<char>(byte(random)));
        cases.push_back(bytes);
    }
    for (const std::string& bytes : cases) {
        const std::u32string text = decodeShiftJis(bytes);
        ASSERT_EQ(text, utf8::toU32(sjis::decodeKeepingBytes(bytes))) << testing::PrintToString(bytes);
        ASSERT_EQ(decodeShiftJis(bytes, UnreadableBytes::Replaced), utf8::toU32(sjis::decode(bytes)))
            << testing::PrintToString(bytes);
        int replaced = 0;
        ASSERT_EQ(encodeShiftJis(text, replaced), sjis::encode(utf8::fromU32(text))) << testing::PrintToString(bytes);
    }
}

TEST(MapTextCodec, EncodingMatchesTheCodecAndCountsWhatItCannotHold) {
    const std::u32string text = U"   草原の丘 ｴﾚﾍﾞｰﾀ ２ ? \\ ~ \uFFFD 😀 é 雪E\r\n";
    int replaced = 0;
    EXPECT_EQ(encodeShiftJis(text, replaced), sjis::encode(utf8::fromU32(text)));
    EXPECT_GE(replaced, 2);  // U+FFFD and the emoji at least; "?" itself is no replacement
    int none = 0;
    encodeShiftJis(U"   AB 草原 ?", none);
    EXPECT_EQ(none, 0);

    // Kept bytes go back as they were; a kept lead byte right before a byte that would complete it (here the
    // line terminator "E") cannot, and is counted.
    const std::u32string kept = U"  \uF781 \uF7FF\uF780E\uF781E";
    int cannot = 0;
    EXPECT_EQ(encodeShiftJis(kept, cannot),
              "  \x81 \xff\x80"
              "E?E");
    EXPECT_EQ(cannot, 1);
    EXPECT_EQ(sjis::encode(utf8::fromU32(kept)),
              "  \x81 \xff\x80"
              "E?E");
}

}  // namespace
}  // namespace maptext
