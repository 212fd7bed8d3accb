#include "sjis.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>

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

}  // namespace

namespace sjis {

std::string decode(std::string_view cp932) {
    std::string out;
    out.reserve(cp932.size() * 3 / 2);
    const char* in = cp932.data();
    size_t left = cp932.size();
    while (left > 0) {
        int err = decoder().convert(in, left, out);
        if (err == 0) break;
        out += "\xEF\xBF\xBD";  // U+FFFD for the byte that cannot start a character here
        ++in;
        --left;
    }
    return out;
}

std::string encode(std::string_view text) {
    std::u32string wide = utf8::toU32(text);
    std::string bytesIn;
    bytesIn.reserve(wide.size() * 4);
    for (char32_t c : wide) {
        for (int i = 0; i < 4; ++i) bytesIn.push_back(static_cast<char>((c >> (8 * i)) & 0xFF));
    }
    std::string out;
    out.reserve(wide.size() * 2);
    const char* in = bytesIn.data();
    size_t left = bytesIn.size();
    while (left > 0) {
        int err = encoder().convert(in, left, out);
        if (err == 0) break;
        out.push_back('?');  // a character CP932 cannot hold (or U+FFFD from invalid UTF-8)
        in += 4;
        left = left >= 4 ? left - 4 : 0;
    }
    return out;
}

int byteLength(char32_t c) {
    if (c < 0x80) return 1;
    if (c >= 0xFF61 && c <= 0xFF9F) return 1;  // half-width katakana
    return static_cast<int>(encode(utf8::fromChar(c)).size());
}

}  // namespace sjis
