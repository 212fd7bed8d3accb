#include "harness.h"

#include <algorithm>

#include "audio_output.h"
#include "sdl_media_decode.h"

namespace hop4 {

// ---- joystick ----

uint32_t ScriptedJoystick::devCaps(int id, JoyCapsRecord& caps) {
    if (!present_ || id != 0) return 167;  // "unplugged", as the real source reports it
    caps.name = "scripted joystick";
    caps.buttons = 4;
    caps.axes = 2;
    return 0;
}

uint32_t ScriptedJoystick::position(int id, JoyInfoRecord& info) {
    if (!present_ || id != 0) return 167;
    uint32_t mask = 0;
    auto it = script_.upper_bound(clock_);
    if (it != script_.begin()) mask = std::prev(it)->second;
    info = JoyInfoRecord{};
    info.wButtons = mask;
    return 0;
}

// ---- audio: a device that renders only when the fake clock moves ----

struct HeadlessPlatform::AudioLink {
    ManualAudioDevice* device = nullptr;
};

namespace {
class HarnessAudioDevice : public ManualAudioDevice {
public:
    HarnessAudioDevice(std::shared_ptr<HeadlessPlatform::AudioLink> link, bool record)
        : ManualAudioDevice(record), link_(std::move(link)) {
        link_->device = this;
    }
    ~HarnessAudioDevice() override { link_->device = nullptr; }

private:
    std::shared_ptr<HeadlessPlatform::AudioLink> link_;
};
}  // namespace

HeadlessPlatform::HeadlessPlatform() : audio_(std::make_shared<AudioLink>()) {}
HeadlessPlatform::~HeadlessPlatform() = default;

std::unique_ptr<AudioDevice> HeadlessPlatform::openAudioDevice() {
    if (audioMissing_) throw SoundError("no sound device");
    return std::make_unique<HarnessAudioDevice>(audio_, recordAudio_);
}

ManualAudioDevice* HeadlessPlatform::audioDevice() const { return audio_->device; }

// ---- clock and events ----

void HeadlessPlatform::moveClockTo(int64_t tick) {
    if (tick <= now_) return;
    if (tick > deadline_) throw HarnessTimeout{tick};
    const int64_t delta = tick - now_;
    now_ = tick;
    if (renderAudio_ && audio_->device) audio_->device->advanceMs(static_cast<int>(delta));
}

void HeadlessPlatform::advance(int64_t ms) { moveClockTo(now_ + ms); }

void HeadlessPlatform::keyDownAt(int64_t tick, int16_t keyCode, int16_t shift) {
    events_.emplace(tick, Event{Kind::Key, keyCode, shift});
}

void HeadlessPlatform::mouseDownAt(int64_t tick, int16_t button) {
    events_.emplace(tick, Event{Kind::Mouse, button, 0});
}

void HeadlessPlatform::keyRepeatAt(int64_t tick, int16_t keyCode) {
    events_.emplace(tick, Event{Kind::KeyRepeat, keyCode, 0});
}

void HeadlessPlatform::keyUpAt(int64_t tick, int16_t keyCode) { events_.emplace(tick, Event{Kind::KeyUp, keyCode, 0}); }

void HeadlessPlatform::mouseUpAt(int64_t tick, int16_t button) {
    events_.emplace(tick, Event{Kind::MouseUp, button, 0});
}

void HeadlessPlatform::closeAt(int64_t tick) { events_.emplace(tick, Event{Kind::Close, 0, 0}); }

void HeadlessPlatform::clickEvery(int64_t first, int64_t period) {
    clickFirst_ = first;
    clickPeriod_ = std::max<int64_t>(period, 1);
}

int64_t HeadlessPlatform::nextEventTick() const {
    int64_t next = events_.empty() ? INT64_MAX : events_.begin()->first;
    if (clickFirst_ >= 0) next = std::min(next, clickFirst_);
    return next;
}

bool HeadlessPlatform::deliverDue(InputSink& sink) {
    bool any = false;
    for (;;) {
        // The periodic click is due: queue it like any other event so the order stays by time.
        while (clickFirst_ >= 0 && clickFirst_ <= now_) {
            events_.emplace(clickFirst_, Event{Kind::Mouse, 1, 0});
            clickFirst_ += clickPeriod_;
        }
        if (events_.empty() || events_.begin()->first > now_) return any;
        const Event e = events_.begin()->second;
        events_.erase(events_.begin());  // handled (even when the handler ends the program)
        any = true;
        switch (e.kind) {
            case Kind::Key: sink.onKeyDown(e.code, e.shift); break;
            case Kind::KeyRepeat: sink.onKeyRepeat(e.code, e.shift); break;
            case Kind::KeyUp: sink.onKeyUp(e.code); break;
            case Kind::Mouse: sink.onMouseDown(e.code, 0, 0, 0); break;
            case Kind::MouseUp: sink.onMouseUp(e.code); break;
            case Kind::Close: sink.onCloseRequest(); break;
        }
    }
}

void HeadlessPlatform::pumpEvents(int timeoutMs, InputSink& sink) {
    ++pumps_;
    if (deliverDue(sink) || timeoutMs <= 0) return;
    moveClockTo(std::min(now_ + timeoutMs, nextEventTick()));
    deliverDue(sink);
}

// ---- display ----

void HeadlessPlatform::openDisplay() {
    open_ = true;
    ++opens_;
}

void HeadlessPlatform::present(const Surface& page) {
    if (!open_) return;
    lastPage_ = page;
    ++pages_;
    if (keepHistory_) history_.push_back({page, now_});
}

void HeadlessPlatform::restoreDisplay() {
    if (open_) ++restores_;
    open_ = false;
}

// ---- single instance ----

void HeadlessPlatform::setInstanceLockPath(const std::string& path) {
    instance_ = path.empty() ? nullptr : std::make_unique<SingleInstanceLock>(path);
}

Outcome HeadlessPlatform::decodeBitmap(std::string_view bytes, Surface& picture) {
    return sdl_media::decodeBitmap(bytes, picture);
}

Outcome HeadlessPlatform::decodeWave(std::string_view bytes, int rate, int channels, double longestSeconds,
                                     std::vector<int16_t>& frames) {
    return sdl_media::decodeWave(bytes, rate, channels, longestSeconds, frames);
}

bool HeadlessPlatform::claimSingleInstance() { return instance_ ? instance_->claim() : true; }

}  // namespace hop4
