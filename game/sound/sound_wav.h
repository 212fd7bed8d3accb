// Effect files: any WAV that SDL reads (PCM of any width, float, ADPCM, any rate and channel count), converted
// once at load to the output format so the mixer only adds samples.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "audio_output.h"

namespace hop4 {

// Interleaved stereo 16-bit frames at `rate`. Throws SoundError naming the file when it is missing or unreadable.
std::vector<int16_t> loadEffectWav(const std::string& path, int rate = kAudioRate);

}  // namespace hop4
