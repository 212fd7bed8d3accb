// The pacing step of the screens around play: 20 frames a second, the joystick read and the one-button
// choice opened when it is due, whatever the screen.
#include "game.h"

namespace hop4 {

namespace {
constexpr int64_t ScreenFramePeriod = 50;  // ms: the screens around play always run at 20 frames a second
}

void Game::WaitFrame(int64_t& lastFrameTime) {
    ReadJoystickPress();
    for (;;) {
        const int64_t now = GetTickCount();
        if (now - lastFrameTime > ScreenFramePeriod) break;
        DoEventsWait(lastFrameTime + ScreenFramePeriod + 1 - now);
    }
    OpenChoiceWhenDue(false);
    lastFrameTime = GetTickCount();
}

void Game::WaitFrameOrKey(int64_t& lastFrameTime) {
    ReadJoystickPress();
    for (;;) {
        const int64_t now = GetTickCount();
        if (now - lastFrameTime > ScreenFramePeriod || KeyHit) break;
        DoEventsWait(lastFrameTime + ScreenFramePeriod + 1 - now);
    }
    OpenChoiceWhenDue(false);
    lastFrameTime = GetTickCount();
}

}  // namespace hop4
