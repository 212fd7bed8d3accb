// Where the session bus listens: DBUS_SESSION_BUS_ADDRESS, a list of addresses separated by ";", each a
// transport and key=value pairs ("unix:path=/run/user/1000/bus", "unix:abstract=/tmp/dbus-x,guid=..."),
// values with %-escapes. The first Unix socket in the list is taken. Without the variable, the bus of the
// user's session at $XDG_RUNTIME_DIR/bus.
#pragma once
#include <optional>
#include <string>

struct BusAddress {
    std::string path;
    bool abstract = false;  // a name in the abstract namespace, not a file
};

// The address, or nothing with `error` telling why there is none.
std::optional<BusAddress> sessionBusAddress(const char* setting, const char* runtimeDir, std::string& error);
