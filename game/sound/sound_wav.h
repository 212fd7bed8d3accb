// Effect files: any WAV the platform decodes (PCM of any width, float, ADPCM, any rate and channel count), converted
// once at load to the output format so the mixer only adds samples.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "audio_output.h"
#include "platform.h"

namespace hop4 {

// Interleaved stereo 16-bit frames at `rate`. Throws SoundError naming the file when it is missing or unreadable.
std::vector<int16_t> loadEffectWav(Platform& platform, const std::string& path, int rate = kAudioRate);

}  // namespace hop4
