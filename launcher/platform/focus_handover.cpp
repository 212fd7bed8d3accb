#include "focus_handover.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <string>

namespace focus_handover {

namespace {

// A window may vanish between two requests (its program ends): that error is no fault of ours.
int ignoreErrors(Display*, XErrorEvent*) { return 0; }

class ErrorsIgnored {
public:
    explicit ErrorsIgnored(Display* dpy) : dpy_(dpy) {
        XSync(dpy_, False);
        previous_ = XSetErrorHandler(ignoreErrors);
    }
    ~ErrorsIgnored() {
        XSync(dpy_, False);
        XSetErrorHandler(previous_);
    }

private:
    Display* dpy_;
    int (*previous_)(Display*, XErrorEvent*);
};

Atom atom(Display* dpy, const char* name) { return XInternAtom(dpy, name, False); }

// The first 32-bit value of a property, or `fallback` when the window has none.
long cardinal(Display* dpy, Window w, Atom property, Atom type, long fallback) {
    Atom actual = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    long value = fallback;
    if (XGetWindowProperty(dpy, w, property, 0, 1, False, type, &actual, &format, &items, &after, &data) == Success &&
        data && format == 32 && items == 1) {
        value = *reinterpret_cast<long*>(data);
    }
    if (data) XFree(data);
    return value;
}

bool windowManagerRuns(Display* dpy) {
    // ICCCM: a window manager owns the WM_Sn selection of its screen.
    const std::string selection = "WM_S" + std::to_string(DefaultScreen(dpy));
    if (XGetSelectionOwner(dpy, atom(dpy, selection.c_str())) != None) return true;
    // EWMH: the root names a check window that names itself.
    const Atom check = atom(dpy, "_NET_SUPPORTING_WM_CHECK");
    const long child = cardinal(dpy, DefaultRootWindow(dpy), check, XA_WINDOW, None);
    return child != None && cardinal(dpy, static_cast<Window>(child), check, XA_WINDOW, None) == child;
}

// The child of the root that holds `w` (without a window manager, the program's own top-level window).
Window topLevelOf(Display* dpy, Window w) {
    const Window rootWindow = DefaultRootWindow(dpy);
    for (int depth = 0; depth < 64 && w != None && w != rootWindow; ++depth) {
        Window root = None, parent = None, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(dpy, w, &root, &parent, &children, &count)) return None;
        if (children) XFree(children);
        if (parent == rootWindow) return w;
        w = parent;
    }
    return None;
}

bool shown(Display* dpy, Window w) {
    XWindowAttributes a;
    return XGetWindowAttributes(dpy, w, &a) && a.map_state == IsViewable;
}

bool ours(Display* dpy, Window w, long ownPid) {
    return cardinal(dpy, w, atom(dpy, "_NET_WM_PID"), XA_CARDINAL, -1) == ownPid;
}

// A window that can take the keyboard: shown, drawn on (not input-only), not a menu or tooltip (which
// bypass window management), not one that says it never takes input.
bool takesKeys(Display* dpy, Window w) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(dpy, w, &a)) return false;
    if (a.map_state != IsViewable || a.c_class == InputOnly || a.override_redirect) return false;
    bool input = true;
    if (XWMHints* hints = XGetWMHints(dpy, w)) {
        if (hints->flags & InputHint) input = hints->input != False;
        XFree(hints);
    }
    return input;
}

}  // namespace

Outcome GiveFocusAway(Display* dpy, long ownPid) {
    if (!dpy) return Outcome::NoWindow;
    ErrorsIgnored guard(dpy);
    if (windowManagerRuns(dpy)) return Outcome::WindowManager;

    const Window rootWindow = DefaultRootWindow(dpy);
    Window focus = None;
    int revert = 0;
    XGetInputFocus(dpy, &focus, &revert);
    if (focus != None && focus != PointerRoot && focus != rootWindow) {
        const Window top = topLevelOf(dpy, focus);
        if (top != None && shown(dpy, top) && !ours(dpy, top, ownPid)) return Outcome::FocusKept;
    }

    Window root = None, parent = None, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(dpy, rootWindow, &root, &parent, &children, &count)) return Outcome::NoWindow;
    Window target = None;
    for (unsigned i = count; i-- > 0 && target == None;) {  // the children come bottom first
        if (takesKeys(dpy, children[i]) && !ours(dpy, children[i], ownPid)) target = children[i];
    }
    if (children) XFree(children);
    if (target == None) return Outcome::NoWindow;
    // When that window goes too, the focus falls back to the root, as it would have without us.
    XSetInputFocus(dpy, target, RevertToParent, CurrentTime);
    XSync(dpy, False);
    return Outcome::Given;
}

}  // namespace focus_handover
