#include "sjis.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <stdexcept>
#include <vector>

#include "utf8.h"

namespace {

// One conversion handle per direction and thread; iconv_open is too slow to repeat per call.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
        if (cd_ == reinterpret_cast<iconv_t>(-1)) {
            throw std::runtime_error(std::string("iconv cannot convert from ") + from + " to " + to);
        }
    }
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts as much as possible; returns the iconv errno that stopped it (0 when all went through).
    int convert(const char*& in, size_t& inLeft, std::string& out) {
        char buffer[1024];
        while (inLeft > 0) {
            char* outPtr = buffer;
            size_t outLeft = sizeof buffer;
            size_t r = iconv(cd_, const_cast<char**>(&in), &inLeft, &outPtr, &outLeft);
            out.append(buffer, outPtr);
            if (r == static_cast<size_t>(-1) && errno != E2BIG) {
                int e = errno;
                iconv(cd_, nullptr, nullptr, nullptr, nullptr);  // reset the shift state
                return e;
            }
        }
        return 0;
    }

private:
    iconv_t cd_;
};

Converter& decoder() {
    thread_local Converter c("UTF-8", "CP932");
    return c;
}

Converter& encoder() {
    thread_local Converter c("CP932", "UTF-32LE");
    return c;
}

bool isLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

bool allAscii(std::string_view bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// CP932 to UTF-8; a byte that cannot start a character where it stands becomes what `unreadable` makes of it.
template <typename Unreadable>
std::string decodeWith(std::string_view cp932, Unreadable unreadable) {
    // CP932 holds the 128 ASCII codes as themselves: most keys, numbers and padding need no conversion.
    if (allAscii(cp932)) return std::string(cp932);
    std::string out;
    out.reserve(cp932.size() * 3 / 2);
    const char* in = cp932.data();
    size_t left = cp932.size();
    while (left > 0) {
        int err = decoder().convert(in, left, out);
        if (err == 0) break;
        out += unreadable(static_cast<unsigned char>(*in));
        ++in;
        --left;
    }
    return out;
}

// Characters that are none of the reserved ones, UTF-32 to CP932, appended to `out`.
void encodeRun(std::u32string_view wide, std::string& out, int& unheld) {
    std::string bytesIn;
    bytesIn.reserve(wide.size() * 4);
    for (char32_t c : wide) {
        for (int i = 0; i < 4; ++i) bytesIn.push_back(static_cast<char>((c >> (8 * i)) & 0xFF));
    }
    const char* in = bytesIn.data();
    size_t left = bytesIn.size();
    while (left > 0) {
        int err = encoder().convert(in, left, out);
        if (err == 0) break;
        out.push_back('?');  // a character CP932 cannot hold (or U+FFFD from invalid UTF-8)
        ++unheld;
        in += 4;
        left = left >= 4 ? left - 4 : 0;
    }
}

// CP932 has two codes for some characters (NEC's and IBM's extensions); the encoder writes the standard one.
// The other code of the character with the standard code `code` whose first byte does not join `lead`, or "".
std::string otherCode(const std::string& code, unsigned char lead) {
    static const std::multimap<std::string, std::string> others = [] {
        std::multimap<std::string, std::string> table;
        for (int b1 = 0x81; b1 <= 0xFC; ++b1) {
            if (!isLeadByte(static_cast<unsigned char>(b1))) continue;
            for (int b2 = 0x40; b2 <= 0xFC; ++b2) {
                const std::string pair{static_cast<char>(b1), static_cast<char>(b2)};
                std::string text;
                const char* in = pair.data();
                size_t left = 2;
                if (decoder().convert(in, left, text) != 0) continue;
                std::string standard;
                const std::u32string wide = utf8::toU32(text);
                int unheld = 0;
                encodeRun(wide, standard, unheld);
                if (unheld == 0 && standard != pair) table.emplace(standard, pair);
            }
        }
        return table;
    }();
    auto [first, last] = others.equal_range(code);
    for (auto it = first; it != last; ++it) {
        const auto b = static_cast<unsigned char>(it->second[0]);
        std::string probe;
        const char pair[2] = {static_cast<char>(lead), static_cast<char>(b)};
        const char* in = pair;
        size_t left = 2;
        const bool joins = decoder().convert(in, left, probe) == 0 && utf8::toU32(probe).size() == 1;
        if (!joins) return it->second;
    }
    return {};
}

}  // namespace

namespace sjis {

std::string decode(std::string_view cp932) {
    return decodeWith(cp932, [](unsigned char) { return std::string("\xEF\xBF\xBD"); });
}

std::string decodeKeepingBytes(std::string_view cp932) {
    return decodeWith(cp932, [](unsigned char b) { return utf8::fromChar(kRawByteBase + b); });
}

std::string encode(std::string_view text) {
    int unheld = 0;
    return encode(text, unheld);
}

std::string encode(std::string_view text, int& unheld) {
    if (allAscii(text)) return std::string(text);  // the same bytes in CP932
    const std::u32string wide = utf8::toU32(text);
    std::string out;
    out.reserve(wide.size() * 2);
    std::u32string_view rest(wide);
    std::vector<std::string::size_type> rawLeads;  // where kept lead bytes stand in `out`
    for (;;) {
        size_t raw = 0;
        while (raw < rest.size() && !isRawByte(rest[raw])) ++raw;
        encodeRun(rest.substr(0, raw), out, unheld);
        if (raw == rest.size()) break;
        const auto b = static_cast<unsigned char>(rest[raw] - kRawByteBase);
        if (isLeadByte(b)) rawLeads.push_back(out.size());
        out.push_back(static_cast<char>(b));
        rest.remove_prefix(raw + 1);
    }
    unheld += keepLeadBytesApart(out, rawLeads);
    return out;
}

int keepLeadBytesApart(std::string& bytes, const std::vector<std::size_t>& keptLeadBytes) {
    int replaced = 0;
    // Left to right, so a lead byte turned into "?" no longer joins the one before it.
    for (std::size_t k = 0; k < keptLeadBytes.size(); ++k) {
        const std::size_t at = keptLeadBytes[k];
        if (at + 1 >= bytes.size()) continue;
        const bool keptByteNext = k + 1 < keptLeadBytes.size() && keptLeadBytes[k + 1] == at + 1;
        const auto lead = static_cast<unsigned char>(bytes[at]);
        if (!joinsInto(lead, static_cast<unsigned char>(bytes[at + 1]))) continue;
        // A character with two codes is written with its standard one; the other may not join (it did not
        // where it was read, if it was).
        const bool charNext = !keptByteNext && at + 2 < bytes.size() &&
                              joinsInto(static_cast<unsigned char>(bytes[at + 1]), static_cast<unsigned char>(bytes[at + 2]));
        if (charNext) {
            const std::string alternative = otherCode(bytes.substr(at + 1, 2), lead);
            if (!alternative.empty()) {
                bytes.replace(at + 1, 2, alternative);
                continue;
            }
        }
        bytes[at] = '?';
        ++replaced;
    }
    return replaced;
}

std::string shown(std::string_view text) {
    std::u32string wide = utf8::toU32(text);
    bool any = false;
    for (char32_t& c : wide) {
        if (isRawByte(c)) {
            c = 0xFFFD;
            any = true;
        }
    }
    return any ? utf8::fromU32(wide) : std::string(text);
}

std::size_t firstUnreadableByte(std::string_view cp932) {
    std::string out;
    const char* in = cp932.data();
    size_t left = cp932.size();
    if (decoder().convert(in, left, out) == 0) return std::string_view::npos;
    return static_cast<std::size_t>(in - cp932.data());
}

bool joinsInto(unsigned char b1, unsigned char b2) {
    if (!isLeadByte(b1)) return false;
    const char pair[2] = {static_cast<char>(b1), static_cast<char>(b2)};
    std::string out;
    const char* in = pair;
    size_t left = 2;
    return decoder().convert(in, left, out) == 0 && utf8::toU32(out).size() == 1;
}

void keepCaseBesideKeptBytes(std::u32string_view before, std::u32string& after) {
    for (size_t i = 1; i < before.size() && i < after.size(); ++i) {
        if (after[i] == before[i] || after[i] >= 0x80 || !isRawByte(before[i - 1])) continue;
        if (joinsInto(static_cast<unsigned char>(before[i - 1] - kRawByteBase), static_cast<unsigned char>(after[i])))
            after[i] = before[i];
    }
}

int byteLength(char32_t c) {
    if (c < 0x80) return 1;
    if (c >= 0xFF61 && c <= 0xFF9F) return 1;  // half-width katakana
    if (isRawByte(c)) return 1;
    return static_cast<int>(encode(utf8::fromChar(c)).size());
}

}  // namespace sjis
