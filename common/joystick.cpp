#include "joystick.h"

int16_t JoystickReader::JoyCaps() { return static_cast<int16_t>(source_.devCaps(0, JoyState.Caps)); }

int16_t JoystickReader::JoyPos(int16_t& id, JoyInfoRecord& info, int16_t& ButtonValue) {
    int16_t result = static_cast<int16_t>(source_.position(id, info));
    ButtonValue = 0;
    if (result != 0) return result;
    ButtonValue = static_cast<int16_t>((info.wButtons * 2u) % 4096u);
    return 0;
}

bool JoystickReader::readButtons(bool& btn1Now, bool& btn234Now) {
    int16_t id = 0;
    int16_t buttonValue = 0;
    if (JoyPos(id, JoyState.Info, buttonValue) != 0) return false;
    btn1Now = buttonValue % 4 != 0;
    btn234Now = buttonValue >= 4;
    return true;
}

void JoystickReader::JoyRead() {
    bool btn1Now, btn234Now;
    if (!readButtons(btn1Now, btn234Now)) return;  // a failed read changes nothing, edges included
    JoyState.Btn1Edge = vb::flag(btn1Now && !JoyState.Btn1Prev);
    JoyState.Btn234Edge = vb::flag(btn234Now && !JoyState.Btn234Prev);
    JoyState.Btn1Prev = vb::flag(btn1Now);
    JoyState.Btn234Prev = vb::flag(btn234Now);
}

void JoystickReader::JoyRead(vb::Flag& Btn1Hit, vb::Flag& Btn234Hit) {
    bool btn1Now, btn234Now;
    if (!readButtons(btn1Now, btn234Now)) return;
    if (btn1Now && !JoyState.Btn1Prev) Btn1Hit = vb::True;
    if (btn234Now && !JoyState.Btn234Prev) Btn234Hit = vb::True;
    JoyState.Btn1Prev = vb::flag(btn1Now);
    JoyState.Btn234Prev = vb::flag(btn234Now);
}
