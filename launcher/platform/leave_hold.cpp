#include "leave_hold.h"

#include <algorithm>

LeaveHold::LeaveHold(int64_t holdMs) : holdMs_(holdMs) {}

void LeaveHold::atStart(Switch s, bool down) { button(s) = Button{down, false, 0}; }

void LeaveHold::pressed(Switch s, int64_t nowMs) {
    Button& b = button(s);
    if (b.down) return;  // still the same press
    b = Button{true, true, nowMs};
}

void LeaveHold::released(Switch s) { button(s) = Button{}; }

int64_t LeaveHold::msLeft(int64_t nowMs) const {
    int64_t left = -1;
    for (const Button& b : buttons_) {
        if (!b.down || !b.counts) continue;
        const int64_t due = std::max<int64_t>(b.since + holdMs_ - nowMs, 0);
        left = left < 0 ? due : std::min(left, due);
    }
    return left;
}

bool LeaveHold::heldLongEnough(int64_t nowMs) const { return msLeft(nowMs) == 0; }
