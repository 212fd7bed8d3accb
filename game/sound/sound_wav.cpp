#include "sound_wav.h"

#include <SDL.h>

#include <cstring>
#include <memory>
#include <string>

#include "checked_read.h"
#include "wav_header.h"

namespace hop4 {

namespace {

struct WavBuffer {
    Uint8* data = nullptr;
    ~WavBuffer() { SDL_FreeWAV(data); }
};

SoundError wavError(const std::string& path, const std::string& reason) {
    return SoundError("効果音ファイルを読めません: " + path + " (" + reason + ")");
}

// The longest sound an effect file may hold. The conversion to the output rate makes a file of a very low
// rate many times larger: 50 KB at 1 Hz would become 9 GB at 44100 Hz. The effects last a second or two.
constexpr double kLongestEffectSeconds = 60;

}  // namespace

std::vector<int16_t> loadEffectWav(const std::string& path, int rate) {
    SDL_AudioSpec spec{};
    WavBuffer wav;
    Uint32 length = 0;
    // One read of a regular file, checked before SDL sees it: SDL reads the same bytes from memory.
    std::string file;
    const checked_read::Result read = checked_read::readFile(path, kLargestEffectFile, file);
    if (!read.ok()) throw wavError(path, checked_read::reason(read, kLargestEffectFile));
    CheckWavChunks(path, file);  // before SDL reserves what the data chunk declares
    if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1, &spec, &wav.data, &length))
        throw wavError(path, SDL_GetError());

    const double fileFrameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8.0 * spec.channels;
    const double seconds = length / fileFrameBytes / spec.freq;
    if (seconds > kLongestEffectSeconds)
        throw wavError(path, std::to_string(static_cast<long long>(seconds)) + " seconds of sound at " +
                                 std::to_string(spec.freq) + " Hz, longer than an effect may be");

    SDL_AudioCVT cvt;
    const int built =
        SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, kAudioChannels, rate);
    if (built < 0) throw wavError(path, SDL_GetError());

    // SDL converts in place and needs len_mult times the input size as room.
    std::vector<Uint8> work(static_cast<std::size_t>(length) * static_cast<std::size_t>(cvt.len_mult) + 16);
    if (length > 0) std::memcpy(work.data(), wav.data, length);  // an empty data chunk comes without a buffer
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (built > 0 && SDL_ConvertAudio(&cvt) != 0) throw wavError(path, SDL_GetError());
    const int bytes = built > 0 ? cvt.len_cvt : static_cast<int>(length);

    // Whole frames only: a truncated last frame of the file is dropped.
    const std::size_t frameBytes = sizeof(int16_t) * kAudioChannels;
    std::vector<int16_t> frames((static_cast<std::size_t>(bytes) / frameBytes) * kAudioChannels);
    if (!frames.empty()) std::memcpy(frames.data(), work.data(), frames.size() * sizeof(int16_t));
    return frames;
}

}  // namespace hop4
