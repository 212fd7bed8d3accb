// What a menu screen uses beyond its window: one of each per program, shared by the screens of all cycles.
#pragma once
#include <functional>

#include "feedback_sound.h"
#include "joystick.h"
#include "launcher_platform.h"
#include "mouse_buttons.h"
#include "speaker.h"
#include "voice_player.h"

struct ScreenServices {
    LauncherPlatform& platform;  // the Shift latch of Command1, the pointer's buttons, the beep
    JoystickReader& joystick;    // joystick 0, launcher variant of JoyRead
    FeedbackSound& sound;        // st1b.wav
    MouseButtonRecord& mouse;    // M_mouseBT, for the picture menu
    // Whether a joystick is plugged in now (unset: taken as yes). Without one the loop polls less often.
    std::function<bool()> joystickPresent = nullptr;
    // The speech service for menus whose "Speak" is on (unset: such menus stay silent).
    Speaker* speaker = nullptr;
    // The items' recorded voices in speaking menus (unset: their texts are said instead).
    VoicePlayer* voicePlayer = nullptr;
};
