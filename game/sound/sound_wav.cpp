#include "sound_wav.h"

#include <string>

#include "checked_read.h"
#include "wav_header.h"

namespace hop4 {

namespace {

SoundError wavError(const std::string& path, const std::string& reason) {
    return SoundError("効果音ファイルを読めません: " + path + " (" + reason + ")");
}

// The longest sound an effect file may hold. The conversion to the output rate makes a file of a very low
// rate many times larger: 50 KB at 1 Hz would become 9 GB at 44100 Hz. The effects last a second or two.
constexpr double kLongestEffectSeconds = 60;

}  // namespace

std::vector<int16_t> loadEffectWav(Platform& platform, const std::string& path, int rate) {
    // One read of a regular file, checked before the decoder sees it: the decoder reads the same bytes.
    std::string file;
    const checked_read::Result read = checked_read::readFile(path, kLargestEffectFile, file);
    if (!read.ok()) throw wavError(path, checked_read::reason(read, kLargestEffectFile));
    CheckWavChunks(path, file);  // before the decoder reserves what the data chunk declares
    std::vector<int16_t> frames;
    const Outcome decoded = platform.decodeWave(file, rate, kAudioChannels, kLongestEffectSeconds, frames);
    if (!decoded) throw wavError(path, decoded.reason());
    return frames;
}

}  // namespace hop4
