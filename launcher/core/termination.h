// A request to end the launcher from outside (SIGTERM, SIGINT, SIGHUP: a kiosk's service manager, Ctrl+C,
// a closed terminal). The signal handler only sets a flag and wakes a descriptor; the menu loop, the block
// being run and a wait for a program look at them and wind down, so the launcher ends as its stop item ends
// it. The signal may land on any of the launcher's threads, so a wait cannot count on being interrupted: it
// watches the descriptor instead.
#pragma once

namespace termination {

// Makes the descriptor; call once before the signal handlers are installed.
void prepare();
// Safe to call from a signal handler.
void request();
bool requested();
// Readable once a request has been made; -1 before prepare().
int wakeDescriptor();
// For tests: forget an earlier request.
void reset();

}  // namespace termination
