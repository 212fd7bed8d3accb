// Bitmap and WAV files decoded by SDL: what both platforms answer to Platform::decodeBitmap and decodeWave.
// The game's own code never sees SDL; this is the one place its decoders are called.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "outcome.h"
#include "surface.h"

namespace hop4::sdl_media {

// Any bitmap SDL reads, as RGB565: SDL reduces every depth by keeping the top bits of each channel, as the
// display does.
Outcome decodeBitmap(std::string_view bytes, Surface& picture);

// Any WAV SDL reads (PCM of any width, float, ADPCM, any rate and channel count) as interleaved 16-bit
// frames of `channels` channels at `rate`. Refused when the file holds more than `longestSeconds` of sound.
Outcome decodeWave(std::string_view bytes, int rate, int channels, double longestSeconds, std::vector<int16_t>& frames);

}  // namespace hop4::sdl_media
