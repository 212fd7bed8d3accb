#include "map_text_codec.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "sjis.h"
#include "utf8.h"

namespace maptext {
namespace {

// Shift-JIS lead bytes: a character that starts with one of them takes the next byte too.
bool isLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

constexpr char32_t kNotConvertible = 0;

}  // namespace

std::u32string decodeShiftJis(std::string_view bytes, UnreadableBytes unreadable) {
    std::u32string out;
    out.reserve(bytes.size());
    std::unordered_map<std::uint32_t, char32_t> known;  // one- or two-byte sequence -> its character
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        }
        const std::size_t length = isLeadByte(b) && i + 1 < bytes.size() ? 2 : 1;
        const std::uint32_t key =
            length == 2 ? (0x10000u | (std::uint32_t{b} << 8) | static_cast<unsigned char>(bytes[i + 1])) : b;
        auto it = known.find(key);
        if (it == known.end()) {
            const std::u32string decoded = utf8::toU32(sjis::decodeKeepingBytes(bytes.substr(i, length)));
            const bool single = decoded.size() == 1 && !sjis::isRawByte(decoded[0]);
            it = known.emplace(key, single ? decoded[0] : kNotConvertible).first;
        }
        if (it->second != kNotConvertible) {
            out.push_back(it->second);
            i += length;
        } else {
            // As the codec does: keep the byte (or show it as U+FFFD) and go on at the next one.
            out.push_back(unreadable == UnreadableBytes::Kept ? sjis::kRawByteBase + b : U'\uFFFD');
            ++i;
        }
    }
    return out;
}

std::string encodeShiftJis(std::u32string_view text, int& replaced) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    std::unordered_map<char32_t, std::string> known;
    std::vector<std::size_t> keptLeadBytes;  // where a kept lead byte stands in `out`
    for (const char32_t c : text) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
            continue;
        }
        if (sjis::isRawByte(c) && isLeadByte(static_cast<unsigned char>(c - sjis::kRawByteBase)))
            keptLeadBytes.push_back(out.size());
        auto it = known.find(c);
        if (it == known.end()) it = known.emplace(c, sjis::encode(utf8::fromChar(c))).first;
        if (it->second == "?") ++replaced;
        out += it->second;
    }
    replaced += sjis::keepLeadBytesApart(out, keptLeadBytes);  // as the codec does
    return out;
}

}  // namespace maptext
