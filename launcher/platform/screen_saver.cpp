#include "screen_saver.h"

#include <X11/Xlib.h>
#include <X11/extensions/dpms.h>

#include "x11_connection.h"

namespace screen_saver {

namespace {

struct Saved {
    bool read = false;  // the values found before the launcher turned the saver off, until TurnOn
    int timeout = 0, interval = 0, preferBlanking = 0, allowExposures = 0;
    bool dpmsPresent = false;
    bool dpmsWasOn = false;
};

Saved g_saved;

bool dpmsUsable(Display* dpy) {
    int event, error;
    return DPMSQueryExtension(dpy, &event, &error) && DPMSCapable(dpy);
}

}  // namespace

void TurnOff() {
    Display* dpy = x11::display();
    if (!dpy) return;
    if (!g_saved.read) {
        XGetScreenSaver(dpy, &g_saved.timeout, &g_saved.interval, &g_saved.preferBlanking, &g_saved.allowExposures);
        g_saved.dpmsPresent = dpmsUsable(dpy);
        if (g_saved.dpmsPresent) {
            CARD16 level;
            BOOL on = False;
            DPMSInfo(dpy, &level, &on);
            g_saved.dpmsWasOn = on;
        }
        g_saved.read = true;
    }
    XSetScreenSaver(dpy, 0, g_saved.interval, g_saved.preferBlanking, g_saved.allowExposures);
    if (g_saved.dpmsPresent) DPMSDisable(dpy);
    XSync(dpy, False);
}

void TurnOn() {
    Display* dpy = x11::display();
    if (!dpy || !g_saved.read) return;
    XSetScreenSaver(dpy, g_saved.timeout, g_saved.interval, g_saved.preferBlanking, g_saved.allowExposures);
    if (g_saved.dpmsPresent && g_saved.dpmsWasOn) DPMSEnable(dpy);
    XSync(dpy, False);
    g_saved.read = false;
}

}  // namespace screen_saver
