#include "profile_text.h"

namespace profile::text {

bool isLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

std::string foldCase(std::string_view cp932) {
    std::string out(cp932);
    for (std::size_t i = 0; i < out.size(); ++i) {
        unsigned char b = static_cast<unsigned char>(out[i]);
        if (isLeadByte(b)) {
            ++i;
            continue;
        }
        if (b >= 'a' && b <= 'z') out[i] = static_cast<char>(b - 32);
    }
    return out;
}

std::string_view trimBlanks(std::string_view s) {
    std::size_t a = s.find_first_not_of(" \t");
    if (a == std::string_view::npos) return {};
    std::size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

std::string_view cutBytes(std::string_view s, std::size_t n) {
    if (s.size() <= n) return s;
    std::size_t i = 0;
    while (i < n) {
        std::size_t step = isLeadByte(static_cast<unsigned char>(s[i])) ? 2 : 1;
        if (i + step > n) break;
        i += step;
    }
    return s.substr(0, i);
}

bool sectionName(std::string_view text, std::string& folded) {
    // Only the line's start decides, and the name is trimmed by itself: the blanks that pad a written value to
    // its full width are never walked.
    const std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos || text[start] != '[') return false;
    std::string_view t = text.substr(start);
    std::size_t close = t.find(']');
    std::string_view name = t.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1);
    folded = foldCase(trimBlanks(name));
    return true;
}

bool keyOf(std::string_view text, std::string& folded, std::size_t& valueStart) {
    std::size_t eq = text.find('=');
    if (eq == std::string_view::npos) return false;
    folded = foldCase(trimBlanks(text.substr(0, eq)));
    valueStart = eq + 1;
    return true;
}

}  // namespace profile::text
