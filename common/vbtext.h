// The number and text conversions every program of the suite shares.
// Texts are UTF-8; every length and position counts characters, never bytes.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vb {

// Flags and Booleans are 16-bit: 0 is false, -1 (all bits set) is true.
using Flag = int16_t;
constexpr Flag True = -1;
constexpr Flag False = 0;
constexpr Flag flag(bool b) { return b ? True : False; }

// A conversion whose result does not fit its type.
struct OverflowError : std::out_of_range {
    using std::out_of_range::out_of_range;
};

// The longest leading numeric part of a text: blanks and tabs are skipped wherever they stand;
// sign, digits, decimal point (always "."), exponent E or D; "&H" hex and "&O" octal. None gives 0.
double Val(std::string_view text);

// Nearest whole number, halves to the even neighbour; throws OverflowError outside 32 / 16 bits.
int32_t CLng(double v);
int16_t CInt(double v);

// Whole part, rounding towards minus infinity.
double Int(double v);
int32_t IntL(double v);  // the same as a 32-bit value (throws OverflowError when it does not fit)

// Sign: -1, 0 or 1.
int Sgn(double v);

// A number as text: one leading blank when not negative, "-" otherwise (Str(8) = " 8", Str(-1) = "-1").
std::string Str(double v);
std::string Str(int64_t v);
inline std::string Str(int32_t v) { return Str(static_cast<int64_t>(v)); }
inline std::string Str(int16_t v) { return Str(static_cast<int64_t>(v)); }

// A number with a digit pattern of zeros and at most one ".": "000.00", "0000", "00000000".
// Rounds halves away from zero as the pattern's decimals require; a minus sign goes in front.
std::string Format(double v, std::string_view pattern);

// Character counts and slices (characters, not bytes).
int Len(std::string_view s);
std::string Left(std::string_view s, int n);
std::string Right(std::string_view s, int n);
std::string Mid(std::string_view s, int start1, int n = -1);  // start1 is 1-based; n < 0 = to the end

// Trimming of U+0020 blanks only.
std::string Trim(std::string_view s);
std::string LTrim(std::string_view s);
std::string RTrim(std::string_view s);

// Upper and lower case of ASCII and full-width Latin letters; every other character unchanged.
std::string UCase(std::string_view s);
std::string LCase(std::string_view s);

}  // namespace vb
