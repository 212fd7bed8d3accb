#include "x11_user.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <sstream>
#include <thread>

namespace {

// Long enough for a toolkit to see a press and its release as two events.
void letEventsArrive() { std::this_thread::sleep_for(std::chrono::milliseconds(30)); }

std::string property(Display* dpy, Window window, const char* name, Atom type) {
    Atom actual;
    int format;
    unsigned long items, after;
    unsigned char* data = nullptr;
    std::string value;
    if (XGetWindowProperty(dpy, window, XInternAtom(dpy, name, False), 0, 1024, False, type, &actual, &format, &items,
                           &after, &data) == Success &&
        data) {
        value.assign(reinterpret_cast<char*>(data), items * static_cast<unsigned long>(format / 8));
        XFree(data);
    }
    return value;
}

// Another program's window can go away between two requests about it (a dialog closing, the program
// ending). Xlib's default handler would end the test process on the error that follows, without running a
// destructor; a test that looks at other programs' windows takes such an error as "no longer there".
int ignoreErrors(Display*, XErrorEvent*) { return 0; }

}  // namespace

X11User::X11User() : display_(XOpenDisplay(nullptr)) { XSetErrorHandler(ignoreErrors); }

X11User::~X11User() {
    if (display_) XCloseDisplay(display_);
}

std::string X11User::classOf(WindowId window) {
    if (!display_) return "";
    XClassHint hint{};
    if (!XGetClassHint(display_, window, &hint)) return "";
    std::string name = hint.res_class ? hint.res_class : "";
    if (hint.res_name) XFree(hint.res_name);
    if (hint.res_class) XFree(hint.res_class);
    return name;
}

std::pair<int, int> X11User::iconSizeOf(WindowId window) {
    if (!display_) return {0, 0};
    Atom type;
    int format;
    unsigned long items, after;
    unsigned char* data = nullptr;
    std::pair<int, int> size{0, 0};
    if (XGetWindowProperty(display_, window, XInternAtom(display_, "_NET_WM_ICON", False), 0, 2, False, XA_CARDINAL,
                           &type, &format, &items, &after, &data) == Success &&
        data) {
        // Format 32 arrives as longs, whatever their size on this machine.
        const auto* values = reinterpret_cast<unsigned long*>(data);
        if (items == 2) size = {static_cast<int>(values[0]), static_cast<int>(values[1])};
        XFree(data);
    }
    return size;
}

std::vector<std::string> X11User::statesOf(WindowId window) {
    std::vector<std::string> states;
    if (!display_) return states;
    Atom type;
    int format;
    unsigned long items, after;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display_, window, XInternAtom(display_, "_NET_WM_STATE", False), 0, 64, False, XA_ATOM,
                           &type, &format, &items, &after, &data) == Success &&
        data) {
        const auto* atoms = reinterpret_cast<Atom*>(data);
        for (unsigned long i = 0; i < items; ++i) {
            if (char* name = XGetAtomName(display_, atoms[i])) {
                states.emplace_back(name);
                XFree(name);
            }
        }
        XFree(data);
    }
    return states;
}

std::vector<X11User::WindowId> X11User::shownWindows() {
    std::vector<WindowId> shown;
    if (!display_) return shown;
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) return shown;
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes a;
        // Menus and tooltips (override-redirect windows) are parts of a window, not windows of their own.
        if (XGetWindowAttributes(display_, children[i], &a) && a.map_state == IsViewable && !a.override_redirect) {
            shown.push_back(children[i]);
        }
    }
    if (children) XFree(children);
    return shown;
}

std::vector<X11User::WindowId> X11User::windowsOf(pid_t pid) {
    std::vector<WindowId> found;
    const Atom pidAtom = display_ ? XInternAtom(display_, "_NET_WM_PID", False) : None;
    for (WindowId window : shownWindows()) {
        Atom type;
        int format;
        unsigned long items, after;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display_, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after,
                               &data) == Success &&
            data) {
            if (items == 1 && static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid) {
                found.push_back(window);
            }
            XFree(data);
        }
    }
    return found;
}

std::string X11User::titleOf(WindowId window) {
    if (!display_) return "";
    std::string title = property(display_, window, "_NET_WM_NAME", XInternAtom(display_, "UTF8_STRING", False));
    return title.empty() ? property(display_, window, "WM_NAME", XA_STRING) : title;
}

X11User::Box X11User::boxOf(WindowId window) {
    Box box;
    if (!display_) return box;
    XWindowAttributes a;
    if (!XGetWindowAttributes(display_, window, &a)) return box;
    Window child;
    XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &box.x, &box.y, &child);
    box.width = a.width;
    box.height = a.height;
    return box;
}

void X11User::focus(WindowId window) {
    if (!display_) return;
    XRaiseWindow(display_, window);
    XSetInputFocus(display_, window, RevertToParent, CurrentTime);
    XSync(display_, False);
    letEventsArrive();
}

void X11User::key(unsigned long keysym, bool down) {
    const KeyCode code = XKeysymToKeycode(display_, keysym);
    if (code == 0) return;
    XTestFakeKeyEvent(display_, code, down ? True : False, CurrentTime);
    XSync(display_, False);
}

void X11User::hold(const std::string& keysymName, bool down) {
    if (!display_) return;
    const KeySym sym = XStringToKeysym(keysymName.c_str());
    if (sym == NoSymbol) return;
    key(sym, down);
    letEventsArrive();
}

void X11User::press(const std::string& keys) {
    if (!display_) return;
    std::vector<KeySym> held;
    std::stringstream parts(keys);
    std::string part;
    std::vector<std::string> names;
    while (std::getline(parts, part, '+')) names.push_back(part);
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        KeySym sym = name == "ctrl"    ? XK_Control_L
                     : name == "shift" ? XK_Shift_L
                     : name == "alt"   ? XK_Alt_L
                                       : XStringToKeysym(name.c_str());
        if (sym == NoSymbol) continue;
        key(sym, true);
        held.push_back(sym);
    }
    letEventsArrive();
    for (auto it = held.rbegin(); it != held.rend(); ++it) key(*it, false);
    letEventsArrive();
}

void X11User::type(const std::string& text) {
    if (!display_) return;
    for (char c : text) {
        const KeySym sym = static_cast<unsigned char>(c);  // Latin-1 keysyms are the characters themselves
        const KeyCode code = XKeysymToKeycode(display_, sym);
        if (code == 0) continue;
        // The keysym at index 1 of a key is its shifted one.
        const bool shifted = XkbKeycodeToKeysym(display_, code, 0, 0) != sym;
        if (shifted) key(XK_Shift_L, true);
        key(sym, true);
        key(sym, false);
        if (shifted) key(XK_Shift_L, false);
        letEventsArrive();
    }
}

void X11User::click(WindowId window, int x, int y, unsigned button) {
    if (!display_) return;
    const Box box = boxOf(window);
    XTestFakeMotionEvent(display_, DefaultScreen(display_), box.x + x, box.y + y, CurrentTime);
    XSync(display_, False);
    letEventsArrive();
    XTestFakeButtonEvent(display_, button, True, CurrentTime);
    XSync(display_, False);
    letEventsArrive();
    XTestFakeButtonEvent(display_, button, False, CurrentTime);
    XSync(display_, False);
    letEventsArrive();
}

void X11User::close(WindowId window) {
    if (!display_) return;
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, window, False, NoEventMask, &e);
    XSync(display_, False);
}
