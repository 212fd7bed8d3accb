#include "vbtext.h"

#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "utf8.h"

namespace vb {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Reads characters of a text while skipping blanks and tabs wherever they stand.
class BlankSkippingReader {
public:
    explicit BlankSkippingReader(std::string_view s) : s_(s) {}
    char peek() {
        while (pos_ < s_.size() && isBlank(s_[pos_])) ++pos_;
        return pos_ < s_.size() ? s_[pos_] : '\0';
    }
    void next() { ++pos_; }

private:
    std::string_view s_;
    size_t pos_ = 0;
};

double radixValue(BlankSkippingReader& r, int radix) {
    uint64_t v = 0;
    int digits = 0;
    for (;;) {
        char c = r.peek();
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (radix == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (radix == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else break;
        if (d >= radix) break;
        v = (v * radix + d) & 0xFFFFFFFFu;
        ++digits;
        r.next();
    }
    // Short literals are 16-bit values, longer ones 32-bit: &HFFFF is -1, as is &HFFFFFFFF.
    bool sixteenBit = (radix == 16 && digits <= 4) || (radix == 8 && v <= 0xFFFF);
    if (sixteenBit) return static_cast<int16_t>(static_cast<uint16_t>(v));
    return static_cast<int32_t>(static_cast<uint32_t>(v));
}

}  // namespace

double Val(std::string_view text) {
    BlankSkippingReader r(text);
    if (r.peek() == '&') {
        r.next();
        char kind = r.peek();
        if (kind == 'H' || kind == 'h') { r.next(); return radixValue(r, 16); }
        if (kind == 'O' || kind == 'o') { r.next(); return radixValue(r, 8); }
        return 0;
    }
    std::string number;
    char c = r.peek();
    if (c == '+' || c == '-') { number.push_back(c); r.next(); }
    bool digits = false;
    while ((c = r.peek()) >= '0' && c <= '9') { number.push_back(c); digits = true; r.next(); }
    if (r.peek() == '.') {
        number.push_back('.');
        r.next();
        while ((c = r.peek()) >= '0' && c <= '9') { number.push_back(c); digits = true; r.next(); }
    }
    if (!digits) return 0;
    c = r.peek();
    if (c == 'E' || c == 'e' || c == 'D' || c == 'd') {
        std::string exponent = "e";
        r.next();
        c = r.peek();
        if (c == '+' || c == '-') { exponent.push_back(c); r.next(); }
        bool expDigits = false;
        while ((c = r.peek()) >= '0' && c <= '9') { exponent.push_back(c); expDigits = true; r.next(); }
        if (expDigits) number += exponent;
    }
    return std::strtod(number.c_str(), nullptr);
}

int32_t CLng(double v) {
    double r = std::nearbyint(v);  // the default rounding mode sends halves to the even neighbour
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) throw OverflowError("number out of the 32-bit range");
    return static_cast<int32_t>(r);
}

int16_t CInt(double v) {
    double r = std::nearbyint(v);
    if (!(r >= -32768.0 && r <= 32767.0)) throw OverflowError("number out of the 16-bit range");
    return static_cast<int16_t>(r);
}

double Int(double v) { return std::floor(v); }

int32_t IntL(double v) {
    double r = std::floor(v);
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) throw OverflowError("number out of the 32-bit range");
    return static_cast<int32_t>(r);
}

int Sgn(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

std::string Str(int64_t v) {
    std::string digits = std::to_string(v);
    if (v >= 0) digits.insert(0, 1, ' ');
    return digits;
}

std::string Str(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15G", v);
    std::string s = buf;
    // Fractions below one are written without the leading zero (" .5", "-.25").
    if (s.rfind("0.", 0) == 0) s.erase(0, 1);
    else if (s.rfind("-0.", 0) == 0) s.erase(1, 1);
    if (v >= 0) s.insert(0, 1, ' ');
    return s;
}

std::string Format(double v, std::string_view pattern) {
    size_t dot = pattern.find('.');
    int intDigits = static_cast<int>(dot == std::string_view::npos ? pattern.size() : dot);
    int decimals = dot == std::string_view::npos ? 0 : static_cast<int>(pattern.size() - dot - 1);
    double scale = std::pow(10.0, decimals);
    double scaled = std::round(std::fabs(v) * scale);  // halves away from zero
    bool negative = v < 0 && scaled != 0;
    char buf[400];
    std::snprintf(buf, sizeof buf, "%0*.*f", intDigits + (decimals ? decimals + 1 : 0), decimals, scaled / scale);
    std::string text(buf);
    if (negative) text.insert(0, 1, '-');
    return text;
}

int Len(std::string_view s) { return static_cast<int>(utf8::toU32(s).size()); }

std::string Left(std::string_view s, int n) {
    std::u32string w = utf8::toU32(s);
    if (n < 0) n = 0;
    if (static_cast<size_t>(n) < w.size()) w.resize(n);
    return utf8::fromU32(w);
}

std::string Right(std::string_view s, int n) {
    std::u32string w = utf8::toU32(s);
    if (n < 0) n = 0;
    if (static_cast<size_t>(n) < w.size()) w.erase(0, w.size() - n);
    return utf8::fromU32(w);
}

std::string Mid(std::string_view s, int start1, int n) {
    std::u32string w = utf8::toU32(s);
    if (start1 < 1) start1 = 1;
    size_t from = static_cast<size_t>(start1 - 1);
    if (from >= w.size()) return "";
    size_t count = n < 0 ? std::u32string::npos : static_cast<size_t>(n);
    return utf8::fromU32(std::u32string_view(w).substr(from, count));
}

std::string LTrim(std::string_view s) {
    size_t a = s.find_first_not_of(' ');
    return a == std::string_view::npos ? "" : std::string(s.substr(a));
}

std::string RTrim(std::string_view s) {
    size_t b = s.find_last_not_of(' ');
    return b == std::string_view::npos ? "" : std::string(s.substr(0, b + 1));
}

std::string Trim(std::string_view s) { return LTrim(RTrim(s)); }

namespace {
std::string mapCase(std::string_view s, bool upper) {
    std::u32string w = utf8::toU32(s);
    for (char32_t& c : w) {
        if (upper) {
            if (c >= U'a' && c <= U'z') c -= 32;
            else if (c >= 0xFF41 && c <= 0xFF5A) c -= 32;  // full-width a-z
        } else {
            if (c >= U'A' && c <= U'Z') c += 32;
            else if (c >= 0xFF21 && c <= 0xFF3A) c += 32;
        }
    }
    return utf8::fromU32(w);
}
}  // namespace

std::string UCase(std::string_view s) { return mapCase(s, true); }
std::string LCase(std::string_view s) { return mapCase(s, false); }

}  // namespace vb
