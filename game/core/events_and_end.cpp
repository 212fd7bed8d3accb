// The end of the run (Allend) and the window's events let through to the handlers: the two things every
// part of the game does, from the screens to the frame loop.
#include <algorithm>

#include "form1.h"

namespace hop4 {

void Form1::Allend() {
    if (Attempt.running()) EndAttempt("Esc");  // Esc or the window closed in play (やめる has ended it already)
    notify("Allend");
    platform.restoreDisplay();
    throw AllendSignal{};
}

void Form1::DoEvents() { platform.pumpEvents(0, *this); }

void Form1::DoEventsWait(int64_t timeoutMs) {
    platform.pumpEvents(static_cast<int>(std::clamp<int64_t>(timeoutMs, 0, 1000)), *this);
}

void Form1::notify(std::string_view step, std::string_view detail) {
    if (Observer) Observer->onStep(step, detail);
}

}  // namespace hop4
