#include "audio_output.h"

namespace hop4 {

ManualAudioDevice::ManualAudioDevice(bool record, int rate) : record_(record), rate_(rate) {}

void ManualAudioDevice::advance(int frames) {
    if (!mixer_ || frames <= 0) return;
    // Render in device-sized pieces, as a real device would ask for them.
    constexpr int piece = 512;
    scratch_.resize(static_cast<std::size_t>(piece) * kAudioChannels);
    while (frames > 0) {
        const int now = frames < piece ? frames : piece;
        mixer_->render(scratch_.data(), now);
        if (record_) recorded_.insert(recorded_.end(), scratch_.begin(), scratch_.begin() + now * kAudioChannels);
        frames -= now;
    }
}

void ManualAudioDevice::advanceMs(int milliseconds) {
    if (milliseconds <= 0) return;
    pendingMilliFrames_ += static_cast<long long>(milliseconds) * rate_;
    const long long frames = pendingMilliFrames_ / 1000;
    pendingMilliFrames_ -= frames * 1000;
    advance(static_cast<int>(frames));
}

AudioOutput::AudioOutput(std::unique_ptr<AudioDevice> device) : device_(std::move(device)) { device_->start(mixer_); }

AudioOutput::~AudioOutput() {
    device_->stop();
    // A listener may remove itself while it runs, so take them out of the map first.
    auto listeners = std::move(closeListeners_);
    closeListeners_.clear();
    for (auto& [id, listener] : listeners) listener();
    mixer_.setMusic(nullptr);
}

int AudioOutput::addCloseListener(std::function<void()> listener) {
    const int id = nextListener_++;
    closeListeners_.emplace(id, std::move(listener));
    return id;
}

void AudioOutput::removeCloseListener(int id) { closeListeners_.erase(id); }

}  // namespace hop4
