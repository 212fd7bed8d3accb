#include "sdl_media_decode.h"

#include <SDL.h>

#include <cstring>
#include <memory>
#include <string>

namespace hop4::sdl_media {

namespace {

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SdlSurface = std::unique_ptr<SDL_Surface, SurfaceFree>;

struct WavBuffer {
    Uint8* data = nullptr;
    ~WavBuffer() { SDL_FreeWAV(data); }
};

SDL_RWops* readFrom(std::string_view bytes) { return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())); }

}  // namespace

Outcome decodeBitmap(std::string_view bytes, Surface& picture) {
    SdlSurface loaded(SDL_LoadBMP_RW(readFrom(bytes), 1));
    if (!loaded) return Outcome::failed(SDL_GetError());
    SdlSurface converted(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGB565, 0));
    if (!converted) return Outcome::failed(SDL_GetError());

    picture = Surface(converted->w, converted->h, 0);
    if (SDL_MUSTLOCK(converted.get())) SDL_LockSurface(converted.get());
    for (int y = 0; y < converted->h; ++y) {
        const auto* from =
            static_cast<const unsigned char*>(converted->pixels) + static_cast<std::ptrdiff_t>(y) * converted->pitch;
        std::memcpy(picture.row(y), from, static_cast<std::size_t>(converted->w) * sizeof(Pixel565));
    }
    if (SDL_MUSTLOCK(converted.get())) SDL_UnlockSurface(converted.get());
    return Outcome::done();
}

Outcome decodeWave(std::string_view bytes, int rate, int channels, double longestSeconds,
                   std::vector<int16_t>& frames) {
    SDL_AudioSpec spec{};
    WavBuffer wav;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(readFrom(bytes), 1, &spec, &wav.data, &length)) return Outcome::failed(SDL_GetError());

    // The conversion to the output rate makes a file of a very low rate many times larger: 50 KB at 1 Hz
    // would become 9 GB at 44100 Hz.
    const double fileFrameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8.0 * spec.channels;
    const double seconds = length / fileFrameBytes / spec.freq;
    if (seconds > longestSeconds)
        return Outcome::failed(std::to_string(static_cast<long long>(seconds)) + " seconds of sound at " +
                               std::to_string(spec.freq) + " Hz, longer than an effect may be");

    SDL_AudioCVT cvt;
    const int built = SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS,
                                        static_cast<Uint8>(channels), rate);
    if (built < 0) return Outcome::failed(SDL_GetError());

    // SDL converts in place and needs len_mult times the input size as room.
    std::vector<Uint8> work(static_cast<std::size_t>(length) * static_cast<std::size_t>(cvt.len_mult) + 16);
    if (length > 0) std::memcpy(work.data(), wav.data, length);  // an empty data chunk comes without a buffer
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (built > 0 && SDL_ConvertAudio(&cvt) != 0) return Outcome::failed(SDL_GetError());
    const int converted = built > 0 ? cvt.len_cvt : static_cast<int>(length);

    // Whole frames only: a truncated last frame of the file is dropped.
    const std::size_t frameBytes = sizeof(int16_t) * static_cast<std::size_t>(channels);
    frames.assign((static_cast<std::size_t>(converted) / frameBytes) * static_cast<std::size_t>(channels), 0);
    if (!frames.empty()) std::memcpy(frames.data(), work.data(), frames.size() * sizeof(int16_t));
    return Outcome::done();
}

}  // namespace hop4::sdl_media
