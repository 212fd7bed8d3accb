#include "key_backend.h"

#include <cstdlib>
#include <iostream>
#include <string>

KeyBackend chooseKeyBackend(const std::function<const char*(const char*)>& variable, std::ostream& err) {
    auto value = [&](const char* name) {
        const char* v = variable(name);
        return std::string(v ? v : "");
    };
    const std::string forced = value(kKeyBackendVariable);
    if (forced == "xtest") return KeyBackend::XTest;
    if (forced == "uinput") return KeyBackend::VirtualKeyboard;
    if (!forced.empty()) {
        err << "kel6: " << kKeyBackendVariable << "=" << forced
            << " is neither xtest nor uinput: the key strokes take the session's own way\n";
    }
    // Through XWayland, XTest would reach X programs only, never the Wayland windows beside them.
    if (value("XDG_SESSION_TYPE") == "wayland") return KeyBackend::VirtualKeyboard;
    if (value("DISPLAY").empty() && !value("WAYLAND_DISPLAY").empty()) return KeyBackend::VirtualKeyboard;
    return KeyBackend::XTest;
}

KeyBackend keyBackendOfThisSession() {
    return chooseKeyBackend([](const char* name) { return std::getenv(name); }, std::cerr);
}
