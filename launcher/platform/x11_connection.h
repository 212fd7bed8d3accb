// The launcher's own connection to the X server, for key strokes, the key state, the bell and the
// screen saver. Opened on first use and kept until the program ends. Without a display the launcher
// says so once on stderr and goes on: those effects are then left out.
#pragma once

typedef struct _XDisplay Display;

namespace x11 {

Display* display();   // nullptr when there is no X server to talk to
bool hasXTest();      // the XTest extension, needed to send key events

}  // namespace x11
