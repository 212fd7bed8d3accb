// The chunks of a WAV file, walked before SDL reads the file: SDL reserves the whole length a "data" chunk
// declares before it reads the bytes there are, so a damaged file of 143 bytes declaring 2 GB of samples
// would take that much memory. A data chunk declared longer than the bytes after its header is refused.
// Anything else that is wrong (no RIFF WAVE, no data chunk, a format SDL does not play) SDL refuses itself.
#pragma once
#include <string>

namespace hop4 {

// Throws SoundError naming `path` when its data chunk is declared longer than the file holds. A file that
// cannot be opened is left to SDL's own error.
void CheckWavChunks(const std::string& path);

}  // namespace hop4
