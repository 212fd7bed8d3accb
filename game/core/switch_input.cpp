// The window's events on their way to the handlers, and the joystick's presses, as a one-switch player needs
// them: every button change goes into Held, so the game knows how long the button has been held. With
// リピート無視 on, a key-down that auto-repeat made and a press that begins while another button is still down
// are no press at all, so a held switch gives one jump; Esc always ends the game.
#include "form1.h"

namespace hop4 {

namespace {
// Esc ends the game however it arrives; every other key is the one button.
bool endsTheGame(int16_t keyCode) { return keyCode == vk::Escape; }
}  // namespace

void Form1::onKeyDown(int16_t keyCode, int16_t shift) {
    const bool newHold = Held.keyDown(keyCode, GetTickCount());
    if (IgnoreRepeats && !newHold && !endsTheGame(keyCode)) return;
    Form_KeyDown(keyCode, shift);
}

void Form1::onKeyRepeat(int16_t keyCode, int16_t shift) {
    if (IgnoreRepeats && !endsTheGame(keyCode)) return;
    Form_KeyDown(keyCode, shift);
}

void Form1::onKeyUp(int16_t keyCode) { Held.keyUp(keyCode, GetTickCount()); }

void Form1::onMouseDown(int16_t button, int16_t shift, float x, float y) {
    const bool newHold = Held.mouseDown(button, GetTickCount());
    if (IgnoreRepeats && !newHold) return;
    Form_MouseDown(button, shift, x, y);
}

void Form1::onMouseUp(int16_t button) { Held.mouseUp(button, GetTickCount()); }

void Form1::ReadJoystickPress() {
    sys1.JoyRead();
    const bool newHold = Held.joystick(sys1.JoyState.Btn1Prev || sys1.JoyState.Btn234Prev, GetTickCount());
    const bool wentDown = sys1.JoyState.Btn1Edge || sys1.JoyState.Btn234Edge;
    if (wentDown && (!IgnoreRepeats || newHold)) KeyHit = vb::True;
}

void Form1::OpenChoiceWhenDue(bool inPlay) {
    if (Replaying || ChoiceOpen) return;
    const int64_t now = GetTickCount();
    const bool held = HoldMenuMs > 0 && Held.heldFor(now) >= HoldMenuMs;
    const bool idle = inPlay && IdleMenuSeconds > 0 && !Held.anyDown() &&
                      now - Held.lastChange(IdleSince) >= int64_t{IdleMenuSeconds} * 1000;
    if (!held && !idle) return;
    ChoiceFromIdle = !held;
    選択画面();
    IdleSince = GetTickCount();
}

}  // namespace hop4
