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

    // Text that is written back keeps every byte: decoded keeping the bytes that are not Shift-JIS, encoded
    // again, it reads back the same, and the bytes are the same apart from characters CP932 has two codes
    // for (written with the standard one, same length).
    const std::string kept = sjis::decodeKeepingBytes(bytes);
    FUZZ_CHECK(utf8::isValid(kept), "text decoded keeping bytes is not valid UTF-8");
    FUZZ_CHECK(sjis::shown(kept) == text, "kept bytes do not show as the plain decoding does");
    int unheld = 0;
    const std::string written = sjis::encode(kept, unheld);
    FUZZ_CHECK(unheld == 0, "decoded text holds something it cannot encode");
    FUZZ_CHECK(written.size() == bytes.size(), "kept text encodes to another length");
    FUZZ_CHECK(sjis::decodeKeepingBytes(written) == kept, "kept text does not read back the same");
    if (sjis::firstUnreadableByte(bytes) == std::string_view::npos) {
        FUZZ_CHECK(kept == text, "clean Shift-JIS decodes otherwise when bytes are kept");
    }
    // Any text (taken as UTF-8) encodes to bytes that go through a read and a write unchanged, reserved
    // characters included, unless it held something the encoding could not (a kept lead byte before a byte
    // that completes it, a character CP932 lacks).
    int lost = 0;
    const std::string anyBytes = sjis::encode(utf8::fromU32(utf8::toU32(bytes)), lost);
    if (lost == 0) FUZZ_CHECK(sjis::encode(sjis::decodeKeepingBytes(anyBytes)) == anyBytes, "encoded bytes change");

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
