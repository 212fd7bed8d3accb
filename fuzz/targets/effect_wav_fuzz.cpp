// hop4's effect loading on any WAV bytes: stereo 16-bit frames at the output rate, or a SoundError.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "sound_wav.h"

using namespace hop4;  // the sound code

namespace {

// The largest length any "data" chunk header of the bytes declares.
uint32_t largestDataChunk(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    uint32_t largest = 0;
    for (size_t at = bytes.find("data"); at != std::string_view::npos && at + 8 <= size; at = bytes.find("data", at + 1)) {
        uint32_t length;
        std::memcpy(&length, data + at + 4, 4);
        if (length > largest) largest = length;
    }
    return largest;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // SDL reserves what a "data" chunk header declares before reading the bytes there are. A release build
    // loads such files at once in a few MB (fuzz/reported/README.md); under ASan, poisoning and freeing a
    // 2 GB reservation takes longer than the time-out, so chunks declared over 64 MB are left out.
    if (largestDataChunk(data, size) > 64u * 1024 * 1024) return 0;
    const std::string file = fuzz::writeFile("effect.wav", std::string_view(reinterpret_cast<const char*>(data), size));
    try {
        const std::vector<int16_t> frames = loadEffectWav(file);
        FUZZ_CHECK(frames.size() % 2 == 0, "an effect is not whole stereo frames");
    } catch (const SoundError&) {
    }
    return 0;
}
