// When the menu goes away to run a block, the block's key strokes must reach a program. A window manager
// gives the keyboard focus to the next window by itself; on an X server without one (a kiosk, a cabinet)
// the focus falls back to the root window, and keys then go to whatever lies under the pointer, often
// nothing. Here the launcher hands the focus on itself, to the top-most window of another program.
#pragma once

typedef struct _XDisplay Display;

namespace focus_handover {

enum class Outcome {
    WindowManager,  // a window manager runs: the focus is its business, nothing is changed
    FocusKept,      // the focus is on a shown window of another program already
    Given,          // the focus was given to the top-most shown window of another program
    NoWindow,       // no other program shows a window that takes the keyboard
};

// Hands the focus on when no window manager runs and the focus is on no shown window of another program
// (None, the pointer's window, the root, or a window of process `ownPid`, the launcher itself). Windows of
// `ownPid` are known by their _NET_WM_PID. Waits until the server has done it.
Outcome GiveFocusAway(Display* dpy, long ownPid);

}  // namespace focus_handover
