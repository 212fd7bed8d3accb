// The session bus is tried once when the launcher starts, before any library touches it: SDL connects to
// it on every subsystem it starts and Qt's accessibility does when the application is made, both with
// calls that can wait for good on a bus that takes the connection and never answers. When the bus is
// named but does not work (it hangs, answers with something that is no D-Bus, is not there), the launcher
// says so once and points DBUS_SESSION_BUS_ADDRESS at nothing for its own process, so that every library
// gives up on the bus at once. Programs the launcher starts still get the user's own address.
#pragma once
#include <iosfwd>

namespace session_bus_check {

enum class Verdict {
    NotChecked,
    Usable,     // the bus answered a sign-in and Hello in time
    Unchecked,  // no Unix socket named and none at the usual place: left as it is
    Hidden,     // named but not working: said so, and hidden from the process's libraries
};

// Tries the bus (a second or two at most) the first time; the first verdict afterwards.
Verdict Run(std::ostream& log);
Verdict Current();

// The environment for a program the launcher starts: the process's own, with the user's bus address
// back in place when it was hidden.
char** EnvironmentForPrograms();

}  // namespace session_bus_check
