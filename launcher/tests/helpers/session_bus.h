// A D-Bus session bus of the test's own: a dbus-daemon listening in a temporary folder, ended with the
// object. It has no service folders, so nothing installed on the machine is started on it; the services
// a test needs are programs the test starts itself.
#pragma once
#include <memory>
#include <string>

#include "child_process.h"
#include "temp_folder.h"

class PrivateSessionBus {
public:
    PrivateSessionBus();
    ~PrivateSessionBus();
    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

    // The address for DBUS_SESSION_BUS_ADDRESS; empty when the daemon could not be started.
    const std::string& address() const { return address_; }
    // Stops the daemon (SIGSTOP): it still takes connections, into its socket's queue, and answers nothing;
    // resume() lets it go on.
    void freeze();
    void resume();

private:
    TempFolder dir_;
    std::unique_ptr<ChildProcess> daemon_;
    std::string address_;
};
