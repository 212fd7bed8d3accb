// hop4's effect loading on any WAV bytes: stereo 16-bit frames at the output rate, or a SoundError.
// Every input goes to the loader, data chunks declaring gigabytes included: the loader refuses a data chunk
// declared longer than the file before SDL reserves it, and that check is fuzzed with the rest.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "harness.h"
#include "sound_wav.h"

using namespace hop4;  // the sound code

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file = fuzz::writeFile("effect.wav", std::string_view(reinterpret_cast<const char*>(data), size));
    try {
        static HeadlessPlatform platform;  // decodes as the game does
        const std::vector<int16_t> frames = loadEffectWav(platform, file);
        FUZZ_CHECK(frames.size() % 2 == 0, "an effect is not whole stereo frames");
    } catch (const SoundError&) {
    }
    return 0;
}
