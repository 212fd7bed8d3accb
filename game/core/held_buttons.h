// Which of the player's buttons are down right now (keys, mouse buttons, the joystick) and since when. One
// "hold" lasts from the moment the first of them goes down while none was down until all are up again: a
// switch interface that holds its key, a held mouse button and a held joystick button are each one hold,
// however many auto-repeated key-downs the keyboard makes meanwhile.
#pragma once
#include <cstdint>
#include <set>

namespace hop4 {

class HeldButtons {
public:
    // A button went down at `now`. True when it begins a new hold (nothing else was down).
    bool keyDown(int16_t keyCode, int64_t now);
    bool mouseDown(int16_t button, int64_t now);
    void keyUp(int16_t keyCode, int64_t now);
    void mouseUp(int16_t button, int64_t now);
    // The joystick's buttons as the last read found them (true: at least one is down). True when its
    // buttons going down begin a new hold.
    bool joystick(bool anyDown, int64_t now);

    bool anyDown() const { return !keys_.empty() || mouseButtons_ != 0 || joystickDown_; }
    // How long the current hold has lasted; 0 while nothing is down.
    int64_t heldFor(int64_t now) const { return anyDown() ? now - holdStart_ : 0; }
    // Holds begun so far: a new press after everything was let go raises it by one.
    int64_t holdsBegun() const { return holds_; }
    // The last time a button went down or up (`since` before any did).
    int64_t lastChange(int64_t since) const { return lastChange_ > since ? lastChange_ : since; }

private:
    bool down(bool wasDown, int64_t now);
    void up(int64_t now);

    std::set<int16_t> keys_;
    int16_t mouseButtons_ = 0;  // bits of the buttons down
    bool joystickDown_ = false;
    int64_t holdStart_ = 0;
    int64_t holds_ = 0;
    int64_t lastChange_ = INT64_MIN;
};

}  // namespace hop4
