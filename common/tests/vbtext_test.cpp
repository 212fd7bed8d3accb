#include "vbtext.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(Val, ReadsTheLongestLeadingNumber) {
    struct Case { const char* text; double expected; };
    const Case cases[] = {
        {"", 0}, {"abc", 0}, {"18", 18}, {"20abc", 20}, {"1 2", 12}, {" \t-3 4.5x", -34.5},
        {"&H10", 16}, {"&h1f", 31}, {"&O17", 15}, {"&HFFFF", -1}, {"&H10000", 65536},
        {"2.5", 2.5}, {"1E3", 1000}, {"1D2", 100}, {"1e", 1}, {".5", 0.5}, {"+7", 7}, {"-", 0}, {"3.", 3},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(vb::Val(c.text), c.expected) << '"' << c.text << '"';
}

TEST(CLng, RoundsHalvesToEvenAndRejectsOverflow) {
    EXPECT_EQ(vb::CLng(2.5), 2);
    EXPECT_EQ(vb::CLng(3.5), 4);
    EXPECT_EQ(vb::CLng(-2.5), -2);
    EXPECT_EQ(vb::CLng(12.5), 12);
    EXPECT_EQ(vb::CLng(2.6), 3);
    EXPECT_EQ(vb::CLng(2147483647.4), 2147483647);
    EXPECT_EQ(vb::CLng(-2147483648.0), INT32_MIN);
    EXPECT_THROW(vb::CLng(2147483648.0), vb::OverflowError);
    EXPECT_THROW(vb::CLng(NAN), vb::OverflowError);
    EXPECT_THROW(vb::CInt(32768), vb::OverflowError);
}

TEST(Int, RoundsTowardsMinusInfinity) {
    EXPECT_EQ(vb::IntL(0.5), 0);
    EXPECT_EQ(vb::IntL(-0.5), -1);
    EXPECT_EQ(vb::IntL(3.999999999999999), 3);
    EXPECT_EQ(vb::Int(-4.0), -4.0);
    EXPECT_EQ(vb::Sgn(-0.1), -1);
    EXPECT_EQ(vb::Sgn(0), 0);
}

TEST(Str, PutsABlankBeforeNonNegativeNumbers) {
    EXPECT_EQ(vb::Str(int64_t{8}), " 8");
    EXPECT_EQ(vb::Str(int64_t{-1}), "-1");
    EXPECT_EQ(vb::Str(int64_t{0}), " 0");
    EXPECT_EQ(vb::Str(12.5), " 12.5");
    EXPECT_EQ(vb::Str(-0.25), "-.25");
}

TEST(Format, PadsWithZeros) {
    EXPECT_EQ(vb::Format(8, "000.00"), "008.00");
    EXPECT_EQ(vb::Format(-15, "000.00"), "-015.00");
    EXPECT_EQ(vb::Format(3.999999999999999, "000.00"), "004.00");
    EXPECT_EQ(vb::Format(12, "0000"), "0012");
    EXPECT_EQ(vb::Format(123456, "0000"), "123456");
    EXPECT_EQ(vb::Format(20261212, "00000000"), "20261212");
}

TEST(Characters, CountCharactersNotBytes) {
    EXPECT_EQ(vb::Len("草原２"), 3);
    EXPECT_EQ(vb::Left("草原２abc", 4), "草原２a");
    EXPECT_EQ(vb::Left("ab", 5), "ab");
    EXPECT_EQ(vb::Mid("草原２abc", 3, 2), "２a");
    EXPECT_EQ(vb::Mid("abc", 5), "");
    EXPECT_EQ(vb::Right("草原２", 2), "原２");
}

TEST(Trim, RemovesOnlyAsciiBlanks) {
    EXPECT_EQ(vb::Trim("  a b  "), "a b");
    EXPECT_EQ(vb::Trim("\ta\t"), "\ta\t");
    EXPECT_EQ(vb::Trim("　a　"), "　a　");  // full-width blanks stay
    EXPECT_EQ(vb::Trim("   "), "");
}

TEST(Case, FoldsAsciiAndFullWidthLetters) {
    EXPECT_EQ(vb::UCase("abcｘｙｚ草"), "ABCＸＹＺ草");
    EXPECT_EQ(vb::LCase("EXERUN"), "exerun");
}

}  // namespace
