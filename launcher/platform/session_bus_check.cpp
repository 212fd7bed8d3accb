#include "session_bus_check.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

#include "session_bus_client.h"
#include "stop_signal.h"

extern char** environ;

namespace session_bus_check {

namespace {

// Each step of the check (connecting, signing in, Hello) may take this long; a working bus takes
// milliseconds.
constexpr std::chrono::seconds kStepWait{1};

// An address every D-Bus library refuses at once, without looking for a bus elsewhere.
const char* const kNowhere = "disabled:";
const char* const kVariable = "DBUS_SESSION_BUS_ADDRESS";

std::mutex g_mutex;
Verdict g_verdict = Verdict::NotChecked;
std::string g_userAddress;  // when hidden

}  // namespace

Verdict Run(std::ostream& log) {
    std::lock_guard lock(g_mutex);
    if (g_verdict != Verdict::NotChecked) return g_verdict;
    const char* setting = std::getenv(kVariable);
    std::string error;
    const auto address = sessionBusAddress(setting, std::getenv("XDG_RUNTIME_DIR"), error);
    if (!address) {
        // Nothing this client can try (no bus named, or only transports other than a Unix socket): left
        // as it is; the idle inhibition says so when it needs the bus.
        g_verdict = Verdict::Unchecked;
        return g_verdict;
    }
    StopSignal never;
    SessionBusClient bus(never, kStepWait);
    const BusOutcome outcome = bus.connect(*address);
    if (outcome.ok()) {
        g_verdict = Verdict::Usable;
        return g_verdict;
    }
    if (outcome.kind == BusOutcome::Kind::Unreachable) {
        log << "kel6: no D-Bus session bus: the desktop's own idle lock is not held off (" << outcome.detail << ")\n";
    } else {
        log << "kel6: the D-Bus session bus does not work (" << outcome.detail
            << "): the desktop's own idle lock is not held off, and the launcher keeps its libraries off the bus\n";
    }
    log << std::flush;
    g_userAddress = setting ? setting : "";
    ::setenv(kVariable, kNowhere, 1);
    g_verdict = Verdict::Hidden;
    return g_verdict;
}

Verdict Current() {
    std::lock_guard lock(g_mutex);
    return g_verdict;
}

char** EnvironmentForPrograms() {
    std::lock_guard lock(g_mutex);
    if (g_verdict != Verdict::Hidden) return environ;
    // Rebuilt at every start: the process's environment may have changed since.
    static std::vector<std::string> entries;
    static std::vector<char*> pointers;
    entries.clear();
    const std::string prefix = std::string(kVariable) + "=";
    for (char** e = environ; *e; ++e) {
        if (std::strncmp(*e, prefix.c_str(), prefix.size()) != 0) entries.emplace_back(*e);
    }
    if (!g_userAddress.empty()) entries.push_back(prefix + g_userAddress);
    pointers.clear();
    for (std::string& entry : entries) pointers.push_back(entry.data());
    pointers.push_back(nullptr);
    return pointers.data();
}

}  // namespace session_bus_check
