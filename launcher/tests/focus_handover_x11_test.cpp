// Handing the keyboard focus on when the menu goes, against a real X server (Xvfb) without a window manager:
// which window gets it, which are passed over, and that nothing changes where a window manager runs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "focus_handover.h"
#include "xvfb_server.h"

// Xlib after our headers: it defines True and False as macros.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

testing::Environment* const xvfb = testing::AddGlobalTestEnvironment(new XvfbServer);

using focus_handover::Outcome;

// The windows of one case, made on a connection of their own ("the other programs"); closing it at the
// end of the case takes them away.
class Desk {
public:
    Desk() : dpy_(XOpenDisplay(nullptr)) {}
    ~Desk() {
        if (dpy_) XCloseDisplay(dpy_);
    }
    Display* display() const { return dpy_; }

    enum Kind { Plain, Unmapped, Launcher, Popup, NoInput, InputOnlyWindow };

    // A window stacked above those made before it, at the top left (never under the pointer's usual place).
    Window make(Kind kind) {
        XSetWindowAttributes a{};
        a.override_redirect = kind == Popup ? True : False;
        const unsigned cls = kind == InputOnlyWindow ? InputOnly : InputOutput;
        const Window w = XCreateWindow(dpy_, DefaultRootWindow(dpy_), 10, 10, 120, 80, 0, CopyFromParent, cls,
                                       CopyFromParent, CWOverrideRedirect, &a);
        if (kind == Launcher) {
            const long pid = ::getpid();
            XChangeProperty(dpy_, w, XInternAtom(dpy_, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(&pid), 1);
        }
        if (kind == NoInput) {
            XWMHints hints{};
            hints.flags = InputHint;
            hints.input = False;
            XSetWMHints(dpy_, w, &hints);
        }
        if (kind != Unmapped) XMapRaised(dpy_, w);
        XSync(dpy_, False);
        return w;
    }

    Window focus() {
        Window f = None;
        int revert = 0;
        XGetInputFocus(dpy_, &f, &revert);
        return f;
    }

private:
    Display* dpy_;
};

TEST(Kel6FocusHandover, TheTopMostShownWindowOfAnotherProgramGetsTheFocus) {
    struct Case {
        const char* name;
        std::vector<Desk::Kind> windows;  // bottom first
        int focused;                      // index of the window focused before, -1: the root
        Outcome outcome;
        int expected;  // index of the window focused after, -1: the root
    };
    using K = Desk::Kind;
    const std::vector<Case> cases = {
        {"the upper of two", {K::Plain, K::Plain}, -1, Outcome::Given, 1},
        {"an unmapped window above is passed over", {K::Plain, K::Unmapped}, -1, Outcome::Given, 0},
        {"the launcher's own window is passed over", {K::Plain, K::Launcher}, -1, Outcome::Given, 0},
        {"a menu or tooltip is passed over", {K::Plain, K::Popup}, -1, Outcome::Given, 0},
        {"a window that takes no input is passed over", {K::Plain, K::NoInput}, -1, Outcome::Given, 0},
        {"an input-only window is passed over", {K::Plain, K::InputOnlyWindow}, -1, Outcome::Given, 0},
        {"the focus on another program's window stays", {K::Plain, K::Plain}, 0, Outcome::FocusKept, 0},
        {"the focus on the launcher's own window moves", {K::Plain, K::Launcher}, 1, Outcome::Given, 0},
        {"no other program's window", {K::Launcher, K::Unmapped}, -1, Outcome::NoWindow, -1},
    };
    Display* launcher = XOpenDisplay(nullptr);
    ASSERT_NE(launcher, nullptr);
    for (const Case& c : cases) {
        Desk desk;
        ASSERT_NE(desk.display(), nullptr);
        std::vector<Window> windows;
        for (Desk::Kind k : c.windows) windows.push_back(desk.make(k));
        const Window root = DefaultRootWindow(desk.display());
        XSetInputFocus(desk.display(), c.focused < 0 ? root : windows[static_cast<size_t>(c.focused)], RevertToParent,
                       CurrentTime);
        XSync(desk.display(), False);

        EXPECT_EQ(focus_handover::GiveFocusAway(launcher, ::getpid()), c.outcome) << c.name;
        const Window expected = c.expected < 0 ? root : windows[static_cast<size_t>(c.expected)];
        EXPECT_EQ(desk.focus(), expected) << c.name;
    }
    XCloseDisplay(launcher);
}

// A window manager gives the focus itself: with one running (known by the ICCCM selection or by the EWMH
// check window) the focus is left as it is, even on the root.
TEST(Kel6FocusHandover, NothingChangesWhereAWindowManagerRuns) {
    Display* launcher = XOpenDisplay(nullptr);
    ASSERT_NE(launcher, nullptr);
    for (const char* sign : {"WM_S0", "_NET_SUPPORTING_WM_CHECK"}) {
        Desk desk;
        Display* d = desk.display();
        ASSERT_NE(d, nullptr);
        desk.make(Desk::Plain);
        const Window root = DefaultRootWindow(d);
        const Window manager = desk.make(Desk::Unmapped);
        if (std::string(sign) == "WM_S0") {
            XSetSelectionOwner(d, XInternAtom(d, "WM_S0", False), manager, CurrentTime);
        } else {
            const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
            for (Window w : {root, manager}) {
                XChangeProperty(d, w, check, XA_WINDOW, 32, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(&manager), 1);
            }
        }
        XSetInputFocus(d, root, RevertToParent, CurrentTime);
        XSync(d, False);

        EXPECT_EQ(focus_handover::GiveFocusAway(launcher, ::getpid()), Outcome::WindowManager) << sign;
        EXPECT_EQ(desk.focus(), root) << sign;
        if (std::string(sign) != "WM_S0") XDeleteProperty(d, root, XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False));
        XSync(d, False);
    }
    XCloseDisplay(launcher);
}

}  // namespace
