// X errors that arrive while the game's window closes: logged on stderr instead of ending the game.
//
// SDL wakes a thread waiting for events by sending its window a message over a second connection to the X
// server. An event pushed while the window is being destroyed sends that message to a window that is gone; the
// server's BadWindow answer is read when SDL closes the connection at the very end, and Xlib's default handler
// then ends the process with status 1 after a game that ended normally. Nothing can be drawn wrongly any more at
// that point, so the error is only worth a line.
#pragma once

namespace hop4 {

// From now on, for the rest of the process, an X error is written to stderr and otherwise ignored. Does nothing
// where SDL does not draw through X11.
void logXErrorsFromNowOn();

}  // namespace hop4
