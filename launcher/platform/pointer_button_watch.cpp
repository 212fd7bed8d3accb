#include "pointer_button_watch.h"

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

namespace {

constexpr int kLeftButton = 1;

}  // namespace

std::unique_ptr<PointerButtonWatch> PointerButtonWatch::open(std::ostream& err) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        err << "no X display";
        return nullptr;
    }
    int opcode = 0, event = 0, error = 0;
    // 2.1: raw events reach the root window whatever grabs are active.
    int major = 2, minor = 1;
    if (!XQueryExtension(display, "XInputExtension", &opcode, &event, &error) ||
        XIQueryVersion(display, &major, &minor) != Success || major * 100 + minor < 201) {
        err << "the X server has no XInput 2.1";
        XCloseDisplay(display);
        return nullptr;
    }
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(bits, XI_RawButtonPress);
    XISetMask(bits, XI_RawButtonRelease);
    // The master pointers: each raw event comes once, naming the device it came from.
    XIEventMask mask{XIAllMasterDevices, sizeof bits, bits};
    XISelectEvents(display, DefaultRootWindow(display), &mask, 1);

    std::unique_ptr<PointerButtonWatch> watch(new PointerButtonWatch(display, opcode));
    // Asked after the events: a press in between is seen both ways and still counts as one held from the start.
    Window root = 0, child = 0;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned int buttons = 0;
    XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &x, &y, &buttons);
    watch->heldAtStart_ = (buttons & Button1Mask) != 0;
    return watch;
}

PointerButtonWatch::PointerButtonWatch(Display* display, int opcode) : display_(display), opcode_(opcode) {}

PointerButtonWatch::~PointerButtonWatch() { XCloseDisplay(display_); }

int PointerButtonWatch::descriptor() const { return ConnectionNumber(display_); }

void PointerButtonWatch::readEvents(const std::function<void(bool down)>& changed) {
    while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        XGenericEventCookie* cookie = &event.xcookie;
        if (cookie->type != GenericEvent || cookie->extension != opcode_ || !XGetEventData(display_, cookie)) continue;
        const auto* raw = static_cast<const XIRawEvent*>(cookie->data);
        if (raw->detail == kLeftButton &&
            (cookie->evtype == XI_RawButtonPress || cookie->evtype == XI_RawButtonRelease)) {
            const bool wasDown = down();
            if (cookie->evtype == XI_RawButtonPress) {
                devicesDown_.insert(raw->sourceid);
            } else if (devicesDown_.erase(raw->sourceid) == 0) {
                heldAtStart_ = false;  // the press that was down at the start has ended
            }
            if (down() != wasDown) changed(down());
        }
        XFreeEventData(display_, cookie);
    }
}
