// What hop4 does when it crashes (a bad memory access, an abort): say so on stderr and die of the same
// signal, so a core dump and the exit status tell the truth. The game's window is full screen on the
// desktop's own mode, so the window system gives the screen back once the process has gone: the handler
// calls nothing that could wait on a lock the crash may hold (Xlib, SDL, malloc).
#pragma once

namespace crash_signals {

// Installs the handler for SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT on a stack of its own (a stack
// overflow can still be reported). False, with the reason on stderr, when the system refuses.
bool install();

}  // namespace crash_signals
