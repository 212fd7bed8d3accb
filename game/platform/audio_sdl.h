// The game's audio device on SDL2: the default output, 16-bit stereo at kAudioRate, pulled by SDL's audio thread.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "audio_output.h"

namespace hop4 {

// Frames per device buffer. At 44100 Hz one buffer lasts 5.8 ms: an effect reaches the device at most one buffer
// after WsPlay and then waits behind about one more buffer in the device's queue, 11.6 ms in all before the
// audio thread's scheduling delays (game/BENCHMARKS.md has the measured figures; 512 frames measured up to
// 40 ms on a loaded machine, over the 30 ms the game allows).
constexpr int kAudioBufferFrames = 256;

class SdlAudioDevice : public AudioDevice {
public:
    using Tap = std::function<void(const int16_t* frames, int count)>;

    // Opens the default output device (SDL converts if the hardware wants another format). Throws SoundError with
    // a message that names SDL's reason and how to play without sound when there is no device at all.
    static std::unique_ptr<SdlAudioDevice> open(int bufferFrames = kAudioBufferFrames);
    ~SdlAudioDevice() override;

    int rate() const override { return kAudioRate; }
    void start(SoundMixer& mixer) override;
    void stop() override;

    // Called on the audio thread with every buffer handed to SDL, right after mixing (for measurements).
    void setTap(Tap tap);

    int bufferFrames() const { return bufferFrames_; }
    std::string driverName() const;

private:
    // What the audio thread reads; it exists before the device opens and changes only with the device locked.
    struct Feed {
        SoundMixer* mixer = nullptr;
        Tap tap;
    };

    SdlAudioDevice(SDL_AudioDeviceID id, int bufferFrames, std::unique_ptr<Feed> feed);
    static void SDLCALL fill(void* feed, Uint8* stream, int bytes);

    SDL_AudioDeviceID id_;
    int bufferFrames_;
    std::unique_ptr<Feed> feed_;
};

// The message shown when no sound device can be opened.
std::string noSoundDeviceMessage(const std::string& reason);

}  // namespace hop4
