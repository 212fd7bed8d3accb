#include "voice_sound.h"

#include <SDL.h>

#include <vector>

#include "checked_read.h"
#include "voice_file.h"

namespace {

// The device's format; every recording is converted to it.
constexpr int kRate = 44100;
constexpr SDL_AudioFormat kFormat = AUDIO_S16SYS;
constexpr uint8_t kChannels = 2;

}  // namespace

SdlVoiceSound::~SdlVoiceSound() {
    if (device_) SDL_CloseAudioDevice(device_);
    if (audioInitialisedHere_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Outcome SdlVoiceSound::openDevice() {
    if (device_) return Outcome::done();
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return Outcome::failed(std::string("no sound: ") + SDL_GetError());
        audioInitialisedHere_ = true;
    }
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = kFormat;
    want.channels = kChannels;
    want.samples = 1024;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (!device_) return Outcome::failed(std::string("no sound device: ") + SDL_GetError());
    return Outcome::done();
}

void SdlVoiceSound::stop() {
    if (device_) SDL_ClearQueuedAudio(device_);
}

Outcome SdlVoiceSound::play(const std::string& path) {
    stop();
    Outcome started = start(path);
    if (!started && told_.insert(path).second) {
        log_ << "kel6: a voice cannot be played, its item's text is spoken instead: " << started.reason() << "\n"
             << std::flush;
    }
    return started;
}

Outcome SdlVoiceSound::start(const std::string& path) {
    if (Outcome readable = voiceFileReadable(path); !readable) return readable;
    // Decoded from the bytes read once, within the limit and without waiting: the file checked above may have
    // been replaced by a pipe or a larger file since.
    std::string bytes;
    const checked_read::Result read = checked_read::readFile(path, kMaxBytes, bytes);
    if (!read.ok()) return Outcome::failed(path + ": " + checked_read::reason(read, kMaxBytes));
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!source || !SDL_LoadWAV_RW(source, 1, &spec, &buffer, &length))
        return Outcome::failed(path + ": " + SDL_GetError());
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, kFormat, kChannels, kRate) < 0) {
        SDL_FreeWAV(buffer);
        return Outcome::failed(path + ": " + SDL_GetError());
    }
    std::vector<Uint8> samples(static_cast<size_t>(length) * static_cast<size_t>(cvt.len_mult));
    std::copy(buffer, buffer + length, samples.begin());
    SDL_FreeWAV(buffer);
    cvt.buf = samples.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return Outcome::failed(path + ": " + SDL_GetError());
    samples.resize(static_cast<size_t>(cvt.needed ? cvt.len_cvt : cvt.len));
    if (Outcome opened = openDevice(); !opened) return opened;
    if (SDL_QueueAudio(device_, samples.data(), static_cast<Uint32>(samples.size())) != 0) {
        return Outcome::failed(path + ": " + SDL_GetError());
    }
    SDL_PauseAudioDevice(device_, 0);
    return Outcome::done();
}
