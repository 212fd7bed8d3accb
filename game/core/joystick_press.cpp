// The joystick's presses as a one-switch player needs them: every button change goes into Held, and with
// リピート無視 on a press that begins while another button is still down is no press at all.
#include "form1.h"

namespace hop4 {

void Form1::ReadJoystickPress() {
    sys1.JoyRead();
    const bool newHold = Held.joystick(sys1.JoyState.Btn1Prev || sys1.JoyState.Btn234Prev, GetTickCount());
    const bool wentDown = sys1.JoyState.Btn1Edge || sys1.JoyState.Btn234Edge;
    if (wentDown && (!IgnoreRepeats || newHold)) KeyHit = vb::True;
}

}  // namespace hop4
