// One press and release of mouse button 1 through XTest on $DISPLAY, for bench/hop4_xvfb_cpu.sh: any press ends
// the stage intro. Exit status 1 when no X display can be opened.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

int main() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return 1;
    XTestFakeButtonEvent(display, 1, True, 0);
    XTestFakeButtonEvent(display, 1, False, 0);
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}
