// The game's one mix: six effect voices and the music, summed into signed 16-bit stereo frames.
#pragma once
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace hop4 {

// Every sample buffer of the game's audio path is signed 16-bit, two channels interleaved (left, right).
constexpr int kAudioChannels = 2;

// Music that renders into the mix (the MIDI synthesizer). render() runs on the audio thread with the mixer's
// lock held, so whoever changes what the source plays takes SoundMixer::lock() first.
class MusicSource {
public:
    virtual ~MusicSource() = default;
    // Writes exactly `frames` stereo frames into `out` (silence is zeros).
    virtual void render(int16_t* out, int frames) = 0;
};

// One voice per effect: restarting an effect moves only its own play position back to the start, so a sounding
// copy of the same effect is cut while the other effects go on. Effects are stored already in the output format.
class SoundMixer {
public:
    // Adds an effect (interleaved stereo frames in the output format); returns its voice number.
    int addEffect(std::vector<int16_t> frames);
    int effectCount() const;

    // Plays effect `voice` from its first frame; an out-of-range number is ignored.
    void restart(int voice);

    // The music mixed under the effects; nullptr for none. The source must outlive its attachment.
    void setMusic(MusicSource* music);

    // Loudness of the music and of the effects in percent (0 to 100; values beyond are taken as the nearer end).
    // 100, the default, mixes every sample as it is; 0 leaves that sound out (the music is then not even
    // rendered), the other one playing on.
    void setVolumes(int musicPercent, int effectsPercent);

    // Pulled by the output: mixes `frames` stereo frames into `out`, clipping at the 16-bit range.
    void render(int16_t* out, int frames);

    // Held while the music source is changed from the game's thread.
    std::unique_lock<std::mutex> lock();

    // Frame the voice plays next, or -1 while it is silent (for tests and measurements).
    long position(int voice) const;

private:
    struct Voice {
        std::vector<int16_t> frames;
        std::size_t next = 0;  // sample index (not frame) of the next sample to mix
        bool playing = false;
    };

    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    MusicSource* music_ = nullptr;
    int musicPercent_ = 100;
    int effectsPercent_ = 100;
    std::vector<int16_t> musicBuffer_;
    std::vector<int32_t> sum_;
};

}  // namespace hop4
