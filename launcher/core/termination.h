// A request to end the launcher from outside (SIGTERM, SIGINT, SIGHUP: a kiosk's service manager, Ctrl+C,
// a closed terminal). The signal handler only sets a flag; the menu loop, the block being run and a wait
// for a program look at it and wind down, so the launcher ends as its stop item ends it.
#pragma once

namespace termination {

// Safe to call from a signal handler.
void request();
bool requested();
// For tests: forget an earlier request.
void reset();

}  // namespace termination
