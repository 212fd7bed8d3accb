#include "sound_effects.h"

#include <cstdint>
#include <vector>

#include "sound_wav.h"

namespace hop4 {

std::array<int, 6> loadSoundEffects(Platform& platform, AudioOutput& output, const std::string& programFolder) {
    // Read all six before any goes onto the mixer, so a bad file leaves the output as it was.
    std::array<std::vector<int16_t>, 6> frames;
    for (std::size_t n = 0; n < kEffectFiles.size(); ++n)
        frames[n] = loadEffectWav(platform, programFolder + "/" + kEffectFiles[n], output.rate());
    std::array<int, 6> voices{};
    for (std::size_t n = 0; n < frames.size(); ++n) voices[n] = output.mixer().addEffect(std::move(frames[n]));
    return voices;
}

}  // namespace hop4
