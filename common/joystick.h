// The first joystick's buttons turned into two went-down events: button 1, and the group 2 to 4.
// Callers poll; each program holds one JoystickReader. The axes are read and never interpreted. No SDL here:
// the buttons come from a JoystickSource (SDL's is sdl_joystick_source.h).
#pragma once
#include <cstdint>
#include <string>

#include "vbtext.h"

struct JoyCapsRecord {
    std::string name;
    uint32_t buttons = 0;
    uint32_t axes = 0;
};

struct JoyInfoRecord {
    uint32_t wXpos = 0, wYpos = 0, wZpos = 0;
    uint32_t wButtons = 0;  // bit 0 = button 1 ... bit 3 = button 4
};

struct JoyStateRecord {
    JoyCapsRecord Caps;
    JoyInfoRecord Info;
    vb::Flag Btn1Prev = 0;
    vb::Flag Btn234Prev = 0;
    vb::Flag Btn1Edge = 0;    // game variant only
    vb::Flag Btn234Edge = 0;  // game variant only
};

// Where the button state comes from. Result codes: 0 = success, anything else = no reading.
class JoystickSource {
public:
    virtual ~JoystickSource() = default;
    virtual uint32_t devCaps(int id, JoyCapsRecord& caps) = 0;
    virtual uint32_t position(int id, JoyInfoRecord& info) = 0;
};

class JoystickReader {
public:
    explicit JoystickReader(JoystickSource& source) : source_(source) {}

    JoyStateRecord JoyState;

    // Capabilities of joystick 0 into JoyState.Caps; the source's result code.
    int16_t JoyCaps();
    // Reads joystick `id` into `info`; ButtonValue = twice the button mask, modulo 4096 (0 on failure).
    int16_t JoyPos(int16_t& id, JoyInfoRecord& info, int16_t& ButtonValue);
    // Game variant: the edges land in JoyState.Btn1Edge / Btn234Edge.
    void JoyRead();
    // Launcher variant: sets a flag to -1 when its event happens and never clears it.
    void JoyRead(vb::Flag& Btn1Hit, vb::Flag& Btn234Hit);

private:
    // One successful read: true with the "now" states, false when the read failed.
    bool readButtons(bool& btn1Now, bool& btn234Now);
    JoystickSource& source_;
};
