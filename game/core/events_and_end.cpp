// The end of the run (Allend) and the window's events let through to the handlers: the two things every
// part of the game does, from the screens to the frame loop.
#include <algorithm>

#include "game.h"

namespace hop4 {

void Game::Allend() {
    if (Attempt.running()) EndAttempt("Esc");  // Esc or the window closed in play (やめる has ended it already)
    notify("Allend");
    platform.restoreDisplay();
    throw AllendSignal{};
}

void Game::DoEvents() { platform.pumpEvents(0, *this); }

void Game::DoEventsWait(int64_t timeoutMs) {
    platform.pumpEvents(static_cast<int>(std::clamp<int64_t>(timeoutMs, 0, 1000)), *this);
}

void Game::notify(std::string_view step, std::string_view detail) {
    if (Observer) Observer->onStep(step, detail);
}

}  // namespace hop4
