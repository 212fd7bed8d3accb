#include "x11_connection.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <cstdlib>
#include <iostream>

namespace x11 {

namespace {

struct Connection {
    Display* dpy = nullptr;
    bool xtest = false;

    Connection() {
        dpy = XOpenDisplay(nullptr);
        if (!dpy) {
            const char* name = std::getenv("DISPLAY");
            std::cerr << "kel6: no X11 display" << (name && *name ? std::string(" at ") + name : std::string())
                      << ": what goes through X is left out (XTest key strokes and the key state, the pointer's "
                         "buttons, the X screen saver; the beep is a tone)\n";
            return;
        }
        int event, error, major, minor;
        xtest = XTestQueryExtension(dpy, &event, &error, &major, &minor);
        if (!xtest) std::cerr << "kel6: the X server has no XTest extension: XTest key strokes are left out\n";
    }
    // Never closed: the connection ends with the process, and closing it from a static destructor
    // would be fatal once the server has gone away before us.
};

Connection& connection() {
    static Connection c;
    return c;
}

}  // namespace

Display* display() { return connection().dpy; }

bool hasXTest() { return connection().xtest; }

}  // namespace x11
