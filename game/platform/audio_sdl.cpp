#include "audio_sdl.h"

#include <cstring>

namespace hop4 {

std::string noSoundDeviceMessage(const std::string& reason) {
    return "サウンドデバイスを開けません: " + reason +
           "\n音を出さずに遊ぶには SDL_AUDIODRIVER=dummy を付けて起動してください (例: SDL_AUDIODRIVER=dummy ./hop4)。"
           "\nNo sound device could be opened (" +
           reason + "). To play without sound, start the game with SDL_AUDIODRIVER=dummy.";
}

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::open(int bufferFrames) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) throw SoundError(noSoundDeviceMessage(SDL_GetError()));

    auto feed = std::make_unique<Feed>();
    SDL_AudioSpec want{};
    want.freq = kAudioRate;
    want.format = AUDIO_S16SYS;
    want.channels = kAudioChannels;
    want.samples = static_cast<Uint16>(bufferFrames);
    want.callback = &SdlAudioDevice::fill;
    want.userdata = feed.get();
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts to whatever the hardware takes, so the mixer always sees this format.
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0) {
        const std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw SoundError(noSoundDeviceMessage(reason));
    }
    return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(id, have.samples, std::move(feed)));
}

SdlAudioDevice::SdlAudioDevice(SDL_AudioDeviceID id, int bufferFrames, std::unique_ptr<Feed> feed)
    : id_(id), bufferFrames_(bufferFrames), feed_(std::move(feed)) {}

SdlAudioDevice::~SdlAudioDevice() {
    SDL_CloseAudioDevice(id_);  // waits for the audio thread to end
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::start(SoundMixer& mixer) {
    SDL_LockAudioDevice(id_);
    feed_->mixer = &mixer;
    SDL_UnlockAudioDevice(id_);
    SDL_PauseAudioDevice(id_, 0);
}

void SdlAudioDevice::stop() {
    SDL_PauseAudioDevice(id_, 1);
    // Taking the device lock waits for a callback that is running right now.
    SDL_LockAudioDevice(id_);
    feed_->mixer = nullptr;
    SDL_UnlockAudioDevice(id_);
}

void SdlAudioDevice::setTap(Tap tap) {
    SDL_LockAudioDevice(id_);
    feed_->tap = std::move(tap);
    SDL_UnlockAudioDevice(id_);
}

std::string SdlAudioDevice::driverName() const {
    const char* name = SDL_GetCurrentAudioDriver();
    return name ? name : "";
}

void SDLCALL SdlAudioDevice::fill(void* userdata, Uint8* stream, int bytes) {
    auto* feed = static_cast<Feed*>(userdata);
    auto* out = reinterpret_cast<int16_t*>(stream);
    const int frames = bytes / static_cast<int>(sizeof(int16_t) * kAudioChannels);
    if (feed->mixer)
        feed->mixer->render(out, frames);
    else
        std::memset(stream, 0, static_cast<std::size_t>(bytes));
    if (feed->tap) feed->tap(out, frames);
}

}  // namespace hop4
