// When a switch press counts, for people who press by accident: the acceptance time (a button must be held
// that long, and counts once per hold) and the pause after the menu appears (presses that begin in it are
// ignored until the button has been let go). No widgets and no clock of its own: the screens feed it what
// they read at every poll and the time of that poll in milliseconds.
#pragma once
#include <array>
#include <cstdint>

class SwitchTiming {
public:
    enum class Switch { Choose, Next };

    // `acceptMs` and `pauseMs` as the menu file gives them; 0 (or less) switches each off.
    SwitchTiming(int32_t acceptMs, int32_t pauseMs);

    // False when both are off: the screens then take presses exactly as they always have.
    bool active() const { return accept_ > 0 || pause_ > 0; }

    // The menu has appeared at `nowMs`: the pause starts, and no press is in progress.
    void start(int64_t nowMs);
    bool listening(int64_t nowMs) const { return nowMs >= listenFrom_; }
    // How much of the pause is still to run, 1 at its start and 0 once the menu listens.
    double pauseLeft(int64_t nowMs) const;

    // One poll of a switch: `down` whether it is held now, `pressedSincePoll` whether a press began since the
    // previous poll (so a click shorter than a poll is not lost). True when this poll makes the press count.
    bool poll(Switch s, bool down, bool pressedSincePoll, int64_t nowMs);

    // Whether a press that can still count is being held (the hold is filling up).
    bool holding(Switch s) const;
    // How far the hold in progress has come, 0 to 1 (0 without one).
    double holdFraction(Switch s, int64_t nowMs) const;
    // Milliseconds until the hold in progress counts (0 when it is due; -1 without one), so the screens can
    // poll at that moment.
    int64_t holdLeft(Switch s, int64_t nowMs) const;

private:
    struct Button {
        bool down = false;     // held at the last poll
        bool armed = false;    // this press began while the menu listened
        bool counted = false;  // this press has counted already
        int64_t since = 0;     // the poll that first saw it down
    };
    Button& button(Switch s) { return buttons_[s == Switch::Choose ? 0 : 1]; }
    const Button& button(Switch s) const { return buttons_[s == Switch::Choose ? 0 : 1]; }

    int64_t accept_;
    int64_t pause_;
    int64_t listenFrom_ = 0;
    std::array<Button, 2> buttons_;
};
