// When a long hold of the choosing button ends a program the menu waits for: the joystick's button 1 and the
// pointer's left button, each held this long without a break. A button already down when the program starts (the
// press that chose it) counts only once it has been let go and pressed again. No clock and no devices of its
// own: the waiting loop feeds it the presses and releases it reads, with the time of each in milliseconds.
#pragma once
#include <array>
#include <cstdint>

class LeaveHold {
public:
    enum class Switch { Joystick, Pointer };

    explicit LeaveHold(int64_t holdMs);

    // The switch's state as the program starts.
    void atStart(Switch s, bool down);
    void pressed(Switch s, int64_t nowMs);
    void released(Switch s);

    // Whether a press begun while the program ran has been held the whole hold time by `nowMs`.
    bool heldLongEnough(int64_t nowMs) const;
    // Milliseconds until that happens if nothing is let go (0 when it has); -1 while no such press is held.
    int64_t msLeft(int64_t nowMs) const;

private:
    struct Button {
        bool down = false;
        bool counts = false;  // went down while the program ran
        int64_t since = 0;
    };
    Button& button(Switch s) { return buttons_[s == Switch::Joystick ? 0 : 1]; }

    int64_t holdMs_;
    std::array<Button, 2> buttons_;
};
