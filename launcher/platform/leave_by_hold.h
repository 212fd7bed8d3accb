// The wait of "exerunwait" in a menu with LeaveHold: besides the program's end it watches the choosing button
// (joystick button 1, the pointer's left button), and a hold of the menu's time ends the program, so that a switch
// user can come back to the menu without a keyboard.
#pragma once
#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <ostream>

#include "joystick.h"
#include "pointer_button_watch.h"
#include "sdl_joystick_source.h"

namespace leave_by_hold {

// How long a program asked to end may take before it is killed.
constexpr int kGraceMs = 2000;

// The switches a hold is read from, opened, and their states read, before the program starts: a button held then
// is the press that chose the program, and counts only once let go.
class Switches {
public:
    // The joystick (one plugged in later is read too) and, where X11 allows, the pointer (else why, once, on `err`).
    explicit Switches(std::ostream& err);
    Switches(const Switches&) = delete;
    Switches& operator=(const Switches&) = delete;

    // Joystick button 1 at this moment (false when no joystick can be read).
    bool joystickDown();
    PointerButtonWatch* pointer() { return pointer_.get(); }

    bool joystickDownAtStart = false;

private:
    SdlJoystickSource joystick_;
    std::unique_ptr<PointerButtonWatch> pointer_;
};

enum class End {
    Ended,           // by itself
    EndedByHold,     // the switch was held: asked to end, or killed when it did not within kGraceMs
    LauncherEnding,  // the launcher was asked to end: the program goes on alone (reaped when it ends)
};

struct WaitResult {
    End end;
    int status;  // as waitpid gives it; -1 when it is not known (LauncherEnding, or reaped by someone else)
};

// Waits until `pid`, a child of the launcher, has ended (and reaps it), a hold of `holdMs` on `switches` ends it,
// or the launcher is asked to end.
WaitResult waitForExitOrHold(pid_t pid, int64_t holdMs, Switches& switches);

}  // namespace leave_by_hold
