#include "wav_header.h"

#include <cstdint>
#include <cstring>

#include "checked_read.h"
#include "little_endian.h"

#include "audio_output.h"

namespace hop4 {

void CheckWavChunks(const std::string& path) {
    std::string bytes;
    if (!checked_read::readFile(path, kLargestEffectFile, bytes).ok()) return;
    CheckWavChunks(path, bytes);
}

void CheckWavChunks(const std::string& path, std::string_view bytes) {
    const uint64_t fileSize = bytes.size();
    if (fileSize < 12) return;
    const auto* riff = reinterpret_cast<const unsigned char*>(bytes.data());
    // SDL also takes a file whose RIFF header is missing, one that starts with "WAVE" and its first chunk.
    uint64_t firstChunk = 0;
    if (std::memcmp(riff, "RIFF", 4) == 0 && std::memcmp(riff + 8, "WAVE", 4) == 0) {
        firstChunk = 12;
    } else if (std::memcmp(riff, "WAVE", 4) == 0) {
        firstChunk = 4;
    } else {
        return;
    }
    // Chunks follow one another: a four-letter name, a 32-bit length, the bytes, a pad byte after an odd length.
    for (uint64_t at = firstChunk; at + 8 <= fileSize;) {
        const unsigned char* chunk = riff + at;
        const uint64_t length = Le32(chunk + 4);
        const uint64_t held = fileSize - (at + 8);
        if (std::memcmp(chunk, "data", 4) == 0) {
            if (length > held) {
                throw SoundError("効果音ファイルが壊れています: " + path + " (the data chunk declares " +
                                 std::to_string(length) + " bytes, the file holds " + std::to_string(held) +
                                 " after its header)");
            }
            return;
        }
        at += 8 + length + (length & 1);
    }
}

}  // namespace hop4
