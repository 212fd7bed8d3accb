// SIGTERM, SIGINT and SIGHUP become a termination request (termination.h) instead of ending the process at
// once, so the screen saver setting is given back and every window and connection is closed in order. The
// handlers do not restart interrupted calls: a wait for a program returns to look at the request.
#pragma once

namespace termination {

void installSignalHandlers();

}  // namespace termination
