// Which way key strokes leave the launcher: XTest reaches the programs of one X server; the virtual
// keyboard on /dev/uinput goes through the kernel's input layer, so X and Wayland programs alike
// receive it.
#pragma once
#include <functional>
#include <ostream>

enum class KeyBackend { XTest, VirtualKeyboard };

// The environment variable that forces a backend: "xtest" or "uinput".
constexpr const char* kKeyBackendVariable = "KEL6_KEYS";

// KEL6_KEYS decides when it is "xtest" or "uinput"; otherwise a Wayland session (XDG_SESSION_TYPE
// "wayland", or WAYLAND_DISPLAY set without DISPLAY) gets the virtual keyboard and everything else
// XTest. Another value of KEL6_KEYS is named in one line on `err` and the automatic choice made.
// `variable` returns an environment variable's value, nullptr when it is not set.
KeyBackend chooseKeyBackend(const std::function<const char*(const char*)>& variable, std::ostream& err);

// The choice for this process's environment (an unknown KEL6_KEYS value is named on stderr).
KeyBackend keyBackendOfThisSession();
