#include "x_error_log.h"

#include <SDL.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstring>

namespace hop4 {

namespace {

int logXError(Display* display, XErrorEvent* error) {
    char text[256] = "";
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "hop4: X error while the window closes (ignored): %s (request %d)\n", text,
                 static_cast<int>(error->request_code));
    return 0;
}

}  // namespace

void logXErrorsFromNowOn() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || std::strcmp(driver, "x11") != 0) return;
    XSetErrorHandler(logXError);
}

}  // namespace hop4
