// The game's one audio output ("DSound"): a mixer and the device that pulls its samples. Effects and music mix
// here. The device is an interface so the game can run on SDL's audio while tests and the headless harness use
// a device that renders only when asked (with a fake clock) and can keep what it rendered.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "sound_mixer.h"

namespace hop4 {

// Sample rate of the game's output; effects are converted to it at load, the synthesizer renders at it.
constexpr int kAudioRate = 44100;

// The sound device could not be opened or a sound file could not be used: the game ends with this message.
class SoundError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where the mixed samples go.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual int rate() const = 0;
    // From now on the device pulls frames from `mixer` (possibly on its own thread).
    virtual void start(SoundMixer& mixer) = 0;
    // No pull runs or starts after this returns.
    virtual void stop() = 0;
};

// A device without hardware: it renders when the caller advances it, and can record every frame it rendered.
// The headless harness advances it by the fake clock's milliseconds, so music keeps time with the game.
class ManualAudioDevice : public AudioDevice {
public:
    explicit ManualAudioDevice(bool record = false, int rate = kAudioRate);
    int rate() const override { return rate_; }
    void start(SoundMixer& mixer) override { mixer_ = &mixer; }
    void stop() override { mixer_ = nullptr; }

    // Renders `frames` frames (discarded unless recording). Does nothing while stopped.
    void advance(int frames);
    // Renders the frames of `milliseconds` of time, carrying the fraction over to the next call.
    void advanceMs(int milliseconds);

    const std::vector<int16_t>& recorded() const { return recorded_; }
    void clearRecording() { recorded_.clear(); }

private:
    bool record_;
    int rate_;
    SoundMixer* mixer_ = nullptr;
    long long pendingMilliFrames_ = 0;
    std::vector<int16_t> scratch_;
    std::vector<int16_t> recorded_;
};

// The output: owns the mixer and the device; the device is stopped before the mixer goes away.
class AudioOutput {
public:
    explicit AudioOutput(std::unique_ptr<AudioDevice> device);
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    SoundMixer& mixer() { return mixer_; }
    AudioDevice& device() { return *device_; }
    int rate() const { return device_->rate(); }

    // Whatever renders into the mixer (the music) registers here and is told when the output closes, after the
    // device has stopped and before the mixer goes away. Returns a number for removeCloseListener.
    int addCloseListener(std::function<void()> listener);
    void removeCloseListener(int id);

private:
    SoundMixer mixer_;
    std::unique_ptr<AudioDevice> device_;
    std::map<int, std::function<void()>> closeListeners_;
    int nextListener_ = 0;
};

}  // namespace hop4
