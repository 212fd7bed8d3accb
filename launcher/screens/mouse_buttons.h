// M_mouseBT: the mouse buttons polled like the joystick, for the picture menu, which chooses on a press
// wherever the pointer is. One record per program, so a button still held from the last menu gives no
// new press when the next menu comes up.
#pragma once
#include "vbtext.h"

struct MouseButtonRecord {
    vb::Flag LeftNow = vb::False, RightNow = vb::False;
    vb::Flag LeftPrev = vb::False, RightPrev = vb::False;
    vb::Flag LeftEdge = vb::False, RightEdge = vb::False;
};

namespace M_mouseBT {

// One poll. `leftDown` / `rightDown` count a button as down when it is held now or was pressed since the
// previous poll (so a click shorter than the poll period is not lost). Sets an edge when a button went
// down; edges are never cleared here.
void MouseBtnPoll(MouseButtonRecord& r, bool leftDown, bool rightDown);

}  // namespace M_mouseBT
