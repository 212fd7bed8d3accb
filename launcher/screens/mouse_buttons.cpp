#include "mouse_buttons.h"

namespace M_mouseBT {

void MouseBtnPoll(MouseButtonRecord& r, bool leftDown, bool rightDown) {
    r.LeftNow = vb::flag(leftDown);
    r.RightNow = vb::flag(rightDown);
    if (r.LeftNow && !r.LeftPrev) r.LeftEdge = vb::True;
    if (r.RightNow && !r.RightPrev) r.RightEdge = vb::True;
    r.LeftPrev = r.LeftNow;
    r.RightPrev = r.RightNow;
}

}  // namespace M_mouseBT
