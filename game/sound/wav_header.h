// The chunks of a WAV file, walked before SDL reads the file: SDL reserves the whole length a "data" chunk
// declares before it reads the bytes there are, so a damaged file of 143 bytes declaring 2 GB of samples
// would take that much memory. A data chunk declared longer than the bytes after its header is refused.
// Anything else that is wrong (no RIFF WAVE, no data chunk, a format SDL does not play) SDL refuses itself.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace hop4 {

// The largest effect file read: 60 seconds of stereo 32-bit sound at 96 kHz (46 MB) fit; the game's own
// effects are a few hundred KB.
inline constexpr std::uint64_t kLargestEffectFile = 64 * 1024 * 1024;

// Throws SoundError naming `path` when the data chunk of the file's `bytes` is declared longer than they hold.
void CheckWavChunks(const std::string& path, std::string_view bytes);

// The same on the file at `path`; a file that cannot be read is left to the loader's own error.
void CheckWavChunks(const std::string& path);

}  // namespace hop4
