// The shared text and number conversions on any bytes: Shift-JIS both ways, UTF-8 to characters and
// back, the number reading and the character slices.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "sjis.h"
#include "utf8.h"
#include "vbtext.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const std::string text = sjis::decode(bytes);  // valid UTF-8 whatever the bytes
    FUZZ_CHECK(utf8::fromU32(utf8::toU32(text)) == text, "decoded Shift-JIS is not valid UTF-8");
    const std::string again = sjis::encode(text);
    FUZZ_CHECK(sjis::decode(again) == sjis::decode(sjis::encode(sjis::decode(again))), "encoding is not stable");
    sjis::encode(bytes);  // any bytes taken as UTF-8

    const double v = vb::Val(bytes);
    try {
        vb::CLng(v);
    } catch (const vb::OverflowError&) {
    }
    if (std::isfinite(v)) {
        vb::Str(v);
        vb::Format(v, "000.00");
        vb::Format(v, "00000000");
    }
    const int length = vb::Len(text);
    FUZZ_CHECK(vb::Left(text, length) == text, "Left of the whole length is not the text");
    FUZZ_CHECK(vb::Left(text, length / 2) + vb::Mid(text, length / 2 + 1) == text, "Left and Mid do not rejoin");
    vb::Trim(bytes);
    vb::UCase(bytes);
    vb::LCase(bytes);
    return 0;
}
