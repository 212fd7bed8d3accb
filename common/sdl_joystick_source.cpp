#include "sdl_joystick_source.h"

#include <SDL.h>

namespace {
// Result codes of the joystick service: 0 = success.
constexpr uint32_t kNoDevice = 165;
constexpr uint32_t kUnplugged = 167;

uint32_t axisValue(SDL_Joystick* js, int axis) {
    if (axis >= SDL_JoystickNumAxes(js)) return 32767;
    return static_cast<uint32_t>(SDL_JoystickGetAxis(js, axis) + 32768);
}
}  // namespace

struct SdlJoystickSource::Impl {
    bool initialisedHere = false;
    SDL_Joystick* js = nullptr;
    int openIndex = -1;

    bool ready() {
        if (!SDL_WasInit(SDL_INIT_JOYSTICK)) {
            if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return false;
            initialisedHere = true;
        }
        return true;
    }

    // The joystick at device index `id`, opening it when it was plugged in since the last read.
    SDL_Joystick* device(int id) {
        if (!ready()) return nullptr;
        SDL_JoystickUpdate();
        if (js && (!SDL_JoystickGetAttached(js) || openIndex != id)) close();
        if (!js && id >= 0 && id < SDL_NumJoysticks()) {
            js = SDL_JoystickOpen(id);
            openIndex = id;
        }
        return js;
    }

    void close() {
        if (js) SDL_JoystickClose(js);
        js = nullptr;
        openIndex = -1;
    }
};

SdlJoystickSource::SdlJoystickSource() : impl_(std::make_unique<Impl>()) {}

SdlJoystickSource::~SdlJoystickSource() {
    impl_->close();
    if (impl_->initialisedHere) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

uint32_t SdlJoystickSource::devCaps(int id, JoyCapsRecord& caps) {
    SDL_Joystick* js = impl_->device(id);
    if (!js) return kNoDevice;
    const char* name = SDL_JoystickName(js);
    caps.name = name ? name : "";
    caps.buttons = static_cast<uint32_t>(SDL_JoystickNumButtons(js));
    caps.axes = static_cast<uint32_t>(SDL_JoystickNumAxes(js));
    return 0;
}

uint32_t SdlJoystickSource::position(int id, JoyInfoRecord& info) {
    SDL_Joystick* js = impl_->device(id);
    if (!js) return kUnplugged;
    info.wXpos = axisValue(js, 0);
    info.wYpos = axisValue(js, 1);
    info.wZpos = axisValue(js, 2);
    uint32_t mask = 0;
    int buttons = SDL_JoystickNumButtons(js);
    for (int b = 0; b < 4 && b < buttons; ++b) {
        if (SDL_JoystickGetButton(js, b)) mask |= 1u << b;
    }
    info.wButtons = mask;
    return 0;
}
