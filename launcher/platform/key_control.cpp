#include "key_control.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <vector>

#include "virtual_key_table.h"
#include "x11_connection.h"

namespace M_KeyCon {

namespace {

bool mouseButtonDown(Display* dpy, int vk) {
    unsigned int mask;
    switch (vk) {
        case 1: mask = Button1Mask; break;
        case 2: mask = Button3Mask; break;
        case 4: mask = Button2Mask; break;
        default: return false;  // X reports no held state for the side buttons
    }
    Window root, child;
    int rootX, rootY, winX, winY;
    unsigned int state = 0;
    if (!XQueryPointer(dpy, DefaultRootWindow(dpy), &root, &child, &rootX, &rootY, &winX, &winY, &state)) {
        return false;
    }
    return (state & mask) != 0;
}

// The keycodes that are down now and carry one of `syms` (on their first two levels).
std::vector<KeyCode> heldKeycodes(Display* dpy, const std::vector<uint32_t>& syms) {
    std::vector<KeyCode> held;
    if (syms.empty()) return held;
    char keys[32];
    XQueryKeymap(dpy, keys);
    for (int kc = 8; kc < 256; ++kc) {
        if (!(keys[kc / 8] & (1 << (kc % 8)))) continue;
        for (int level = 0; level < 2; ++level) {
            KeySym sym = XkbKeycodeToKeysym(dpy, static_cast<KeyCode>(kc), 0, level);
            if (sym != NoSymbol && std::find(syms.begin(), syms.end(), sym) != syms.end()) {
                held.push_back(static_cast<KeyCode>(kc));
                break;
            }
        }
    }
    return held;
}

// The keycode of the key a code means on the current keyboard, 0 when it has none.
KeyCode keycodeOf(Display* dpy, int vk) {
    uint32_t sym = vk::keysymFor(vk);
    return sym ? XKeysymToKeycode(dpy, sym) : 0;
}

}  // namespace

vb::Flag KeyIsDown(int16_t vk) {
    Display* dpy = x11::display();
    if (!dpy) return vb::flag(false);  // (Xlib defines True and False as macros)
    if (vk == 1 || vk == 2 || vk == 4 || vk == 5 || vk == 6) return vb::flag(mouseButtonDown(dpy, vk));
    return vb::flag(!heldKeycodes(dpy, vk::keysymsHeldAs(vk)).empty());
}

void KeyStroke(int vk) {
    Display* dpy = x11::display();
    if (!dpy || !x11::hasXTest()) return;
    KeyCode kc = keycodeOf(dpy, vk);
    if (!kc) return;
    XTestFakeKeyEvent(dpy, kc, True, CurrentTime);
    XTestFakeKeyEvent(dpy, kc, False, CurrentTime);
    XSync(dpy, False);
}

void ToggleKey(int vk) {
    Display* dpy = x11::display();
    if (!dpy || !x11::hasXTest()) return;
    std::vector<KeyCode> held = heldKeycodes(dpy, vk::keysymsHeldAs(vk));
    if (!held.empty()) {
        for (KeyCode kc : held) XTestFakeKeyEvent(dpy, kc, False, CurrentTime);
    } else if (KeyCode kc = keycodeOf(dpy, vk)) {
        XTestFakeKeyEvent(dpy, kc, True, CurrentTime);
    }
    XSync(dpy, False);
}

}  // namespace M_KeyCon
