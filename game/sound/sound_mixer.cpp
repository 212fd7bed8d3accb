#include "sound_mixer.h"

#include <algorithm>

namespace hop4 {

namespace {
// A sample at `percent` of its loudness; at 100 exactly the sample.
int32_t atVolume(int16_t sample, int percent) { return percent == 100 ? sample : sample * percent / 100; }
}  // namespace

int SoundMixer::addEffect(std::vector<int16_t> frames) {
    std::lock_guard guard(mutex_);
    Voice voice;
    voice.frames = std::move(frames);
    voices_.push_back(std::move(voice));
    return static_cast<int>(voices_.size()) - 1;
}

int SoundMixer::effectCount() const {
    std::lock_guard guard(mutex_);
    return static_cast<int>(voices_.size());
}

void SoundMixer::restart(int voice) {
    std::lock_guard guard(mutex_);
    if (voice < 0 || voice >= static_cast<int>(voices_.size())) return;
    voices_[voice].next = 0;
    voices_[voice].playing = !voices_[voice].frames.empty();
}

void SoundMixer::setMusic(MusicSource* music) {
    std::lock_guard guard(mutex_);
    music_ = music;
}

void SoundMixer::setVolumes(int musicPercent, int effectsPercent) {
    std::lock_guard guard(mutex_);
    musicPercent_ = std::clamp(musicPercent, 0, 100);
    effectsPercent_ = std::clamp(effectsPercent, 0, 100);
}

std::unique_lock<std::mutex> SoundMixer::lock() { return std::unique_lock(mutex_); }

long SoundMixer::position(int voice) const {
    std::lock_guard guard(mutex_);
    if (voice < 0 || voice >= static_cast<int>(voices_.size()) || !voices_[voice].playing) return -1;
    return static_cast<long>(voices_[voice].next / kAudioChannels);
}

void SoundMixer::render(int16_t* out, int frames) {
    if (frames <= 0) return;
    const std::size_t samples = static_cast<std::size_t>(frames) * kAudioChannels;
    std::lock_guard guard(mutex_);
    // The buffers grow to the largest request once; the audio thread does not allocate after that.
    if (sum_.size() < samples) sum_.resize(samples);
    std::fill_n(sum_.begin(), samples, 0);

    if (music_ && musicPercent_ > 0) {
        if (musicBuffer_.size() < samples) musicBuffer_.resize(samples);
        music_->render(musicBuffer_.data(), frames);
        for (std::size_t i = 0; i < samples; ++i) sum_[i] = atVolume(musicBuffer_[i], musicPercent_);
    }

    for (Voice& voice : voices_) {
        if (!voice.playing) continue;
        const std::size_t count = std::min(samples, voice.frames.size() - voice.next);
        const int16_t* from = voice.frames.data() + voice.next;
        for (std::size_t i = 0; i < count; ++i) sum_[i] += atVolume(from[i], effectsPercent_);
        voice.next += count;
        if (voice.next >= voice.frames.size()) voice.playing = false;
    }

    for (std::size_t i = 0; i < samples; ++i)
        out[i] = static_cast<int16_t>(std::clamp<int32_t>(sum_[i], INT16_MIN, INT16_MAX));
}

}  // namespace hop4
