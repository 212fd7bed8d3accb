// Joystick 0's buttons from SDL, for the programs that run on SDL (the game's window, the launcher). The
// reader and its records (joystick.h) know nothing of SDL, so a library that only reads buttons needs no SDL.
#pragma once
#include <memory>

#include "joystick.h"

// SDL's joystick subsystem, device index `id`; a joystick plugged in later is opened on the next read.
// SDL_INIT_JOYSTICK must have been initialised by the program (the reader does it if not).
class SdlJoystickSource : public JoystickSource {
public:
    SdlJoystickSource();
    ~SdlJoystickSource() override;
    uint32_t devCaps(int id, JoyCapsRecord& caps) override;
    uint32_t position(int id, JoyInfoRecord& info) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
