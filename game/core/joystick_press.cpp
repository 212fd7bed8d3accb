// The joystick's presses as a one-switch player needs them: every button change goes into Held, and with
// リピート無視 on a press that begins while another button is still down is no press at all.
#include "game.h"

namespace hop4 {

void Game::ReadJoystickPress() {
    joystick.JoyRead();
    const bool newHold = Held.joystick(joystick.JoyState.Btn1Prev || joystick.JoyState.Btn234Prev, GetTickCount());
    const bool wentDown = joystick.JoyState.Btn1Edge || joystick.JoyState.Btn234Edge;
    if (wentDown && (!IgnoreRepeats || newHold)) KeyHit = vb::True;
}

}  // namespace hop4
