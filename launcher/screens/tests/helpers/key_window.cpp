// Another program's window for the launcher's tests: a small window at the top left of the screen that
// writes "shown" to the file named by its argument once it is mapped, then the name of every key pressed
// in it, one a line. It runs until it is ended.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s RECORD_FILE\n", argv[0]);
        return 2;
    }
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) return 1;
    std::FILE* record = std::fopen(argv[1], "w");
    if (!record) return 1;
    const Window w = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 0, 0, 160, 120, 0, 0, 0xFFFFFF);
    XStoreName(dpy, w, "keys");
    XSelectInput(dpy, w, KeyPressMask | StructureNotifyMask);
    XMapRaised(dpy, w);
    for (;;) {
        XEvent e;
        XNextEvent(dpy, &e);
        if (e.type == MapNotify) {
            std::fputs("shown\n", record);
        } else if (e.type == KeyPress) {
            const KeySym sym = XLookupKeysym(&e.xkey, 0);
            const char* name = XKeysymToString(sym);
            std::fprintf(record, "%s\n", name ? name : "?");
        }
        std::fflush(record);
    }
}
