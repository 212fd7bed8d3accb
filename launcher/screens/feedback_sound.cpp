#include "feedback_sound.h"

#include <SDL.h>

#include "user_folders.h"

std::string feedbackSoundPath() { return user_folders::dataFolder("kel6") + "/st1b.wav"; }

SdlFeedbackSound::SdlFeedbackSound(std::string wavPath, std::function<void()> systemBeep)
    : path_(std::move(wavPath)), beep_(std::move(systemBeep)) {}

SdlFeedbackSound::~SdlFeedbackSound() {
    if (device_) SDL_CloseAudioDevice(device_);
    if (audioInitialisedHere_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

uint32_t SdlFeedbackSound::queuedBytes() const { return device_ ? SDL_GetQueuedAudioSize(device_) : 0; }

bool SdlFeedbackSound::loadWave() {
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path_.c_str(), &spec, &buffer, &length)) return false;
    samples_.assign(buffer, buffer + length);
    SDL_FreeWAV(buffer);
    format_ = {spec.freq, spec.format, spec.channels};
    loaded_ = true;
    return true;
}

bool SdlFeedbackSound::openDevice() {
    if (device_) return true;
    if (deviceFailed_) return false;
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            deviceFailed_ = true;
            return false;
        }
        audioInitialisedHere_ = true;
    }
    SDL_AudioSpec want{};
    want.freq = format_.freq;
    want.format = format_.format;
    want.channels = format_.channels;
    want.samples = 1024;
    // No changes allowed: SDL converts the sound to whatever the device needs.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (!device_) deviceFailed_ = true;
    return device_ != 0;
}

void SdlFeedbackSound::prepare() {
    if (loaded_ || loadWave()) openDevice();
}

void SdlFeedbackSound::play() {
    if (!loaded_ && !loadWave()) {
        if (beep_) beep_();
        return;
    }
    if (!openDevice()) return;
    SDL_ClearQueuedAudio(device_);
    SDL_QueueAudio(device_, samples_.data(), static_cast<Uint32>(samples_.size()));
    SDL_PauseAudioDevice(device_, 0);
}
