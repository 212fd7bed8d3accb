#include "switch_timing.h"

#include <algorithm>

SwitchTiming::SwitchTiming(int32_t acceptMs, int32_t pauseMs)
    : accept_(std::max<int32_t>(acceptMs, 0)), pause_(std::max<int32_t>(pauseMs, 0)) {}

void SwitchTiming::start(int64_t nowMs) {
    listenFrom_ = nowMs + pause_;
    buttons_ = {};
}

double SwitchTiming::pauseLeft(int64_t nowMs) const {
    if (pause_ == 0 || listening(nowMs)) return 0;
    return std::clamp(static_cast<double>(listenFrom_ - nowMs) / static_cast<double>(pause_), 0.0, 1.0);
}

bool SwitchTiming::poll(Switch s, bool down, bool pressedSincePoll, int64_t nowMs) {
    Button& b = button(s);
    if (!b.down && (down || pressedSincePoll)) {
        // A new press. One that begins before the menu listens never counts, however long it is held: the
        // user lets go and presses again.
        b.armed = listening(nowMs);
        b.counted = false;
        b.since = nowMs;
        if (!down) {
            // Pressed and let go between two polls: it can only count when no hold is asked for.
            b.down = false;
            return b.armed && accept_ == 0;
        }
        b.down = true;
    } else if (b.down && !down) {
        b.down = false;  // let go: a press released before the acceptance time does nothing
        return false;
    }
    if (!b.down || !b.armed || b.counted || nowMs - b.since < accept_) return false;
    b.counted = true;  // a held press counts once
    return true;
}

bool SwitchTiming::holding(Switch s) const {
    const Button& b = button(s);
    return b.down && b.armed && !b.counted;
}

double SwitchTiming::holdFraction(Switch s, int64_t nowMs) const {
    if (!holding(s) || accept_ == 0) return 0;
    return std::clamp(static_cast<double>(nowMs - button(s).since) / static_cast<double>(accept_), 0.0, 1.0);
}

int64_t SwitchTiming::holdLeft(Switch s, int64_t nowMs) const {
    if (!holding(s)) return -1;
    return std::max<int64_t>(accept_ - (nowMs - button(s).since), 0);
}
