#include "held_buttons.h"

namespace hop4 {

bool HeldButtons::down(bool wasDown, int64_t now) {
    lastChange_ = now;
    if (wasDown) return false;
    holdStart_ = now;
    ++holds_;
    return true;
}

void HeldButtons::up(int64_t now) { lastChange_ = now; }

bool HeldButtons::keyDown(int16_t keyCode, int64_t now) {
    const bool wasDown = anyDown();
    keys_.insert(keyCode);
    return down(wasDown, now);
}

bool HeldButtons::mouseDown(int16_t button, int64_t now) {
    const bool wasDown = anyDown();
    mouseButtons_ = static_cast<int16_t>(mouseButtons_ | button);
    return down(wasDown, now);
}

void HeldButtons::keyUp(int16_t keyCode, int64_t now) {
    // A key that went down before the window had the focus comes up without having been seen going down.
    if (keys_.erase(keyCode) > 0) up(now);
}

void HeldButtons::mouseUp(int16_t button, int64_t now) {
    if ((mouseButtons_ & button) == 0) return;
    mouseButtons_ = static_cast<int16_t>(mouseButtons_ & ~button);
    up(now);
}

bool HeldButtons::joystick(bool anyDown_, int64_t now) {
    if (anyDown_ == joystickDown_) return false;
    const bool wasDown = anyDown();
    joystickDown_ = anyDown_;
    if (!anyDown_) {
        up(now);
        return false;
    }
    return down(wasDown, now);
}

}  // namespace hop4
