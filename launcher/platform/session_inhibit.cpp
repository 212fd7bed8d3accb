#include "session_inhibit.h"

#include <condition_variable>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "session_bus_check.h"
#include "session_bus_client.h"
#include "stop_signal.h"

namespace session_inhibit {

namespace {

// A desktop that answers at all answers at once; a bus or service that never answers must not hold the
// inhibition's thread for the bus's own 25 seconds, nor the launcher's end.
constexpr std::chrono::seconds kStepWait{3};

const char* const kApplication = "kel6";
const char* const kReason = "menu launcher for switch users: the screen stays on";

// GNOME's Inhibit flag for "the session must not go idle".
constexpr uint32_t kGnomeIdleFlag = 8;

struct Service {
    const char* name;
    const char* path;
    const char* interface;
    const char* release;  // the method that gives the cookie back
};
const Service kFreedesktop{"org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver", "org.freedesktop.ScreenSaver",
                           "UnInhibit"};
const Service kGnome{"org.gnome.SessionManager", "/org/gnome/SessionManager", "org.gnome.SessionManager", "Uninhibit"};

DbusArgument text(const std::string& value) { return {'s', value, 0}; }
DbusArgument number(uint32_t value) { return {'u', {}, value}; }

// The inhibition's own thread: it connects, asks, holds the connection (the inhibition lives as long as
// it) and gives the cookie back when told. The menu's thread only hands it work.
class Inhibitor {
public:
    ~Inhibitor() {
        stop_.raise();
        {
            std::lock_guard lock(mutex_);
            quitting_ = true;
        }
        changed_.notify_all();
        if (thread_.joinable()) thread_.join();
    }

    void hold() {
        std::lock_guard lock(mutex_);
        if (thread_.joinable()) return;
        // A bus found broken at start has had its line and is out of reach.
        if (session_bus_check::Current() == session_bus_check::Verdict::Hidden) return;
        std::string error;
        std::optional<BusAddress> address =
            sessionBusAddress(std::getenv("DBUS_SESSION_BUS_ADDRESS"), std::getenv("XDG_RUNTIME_DIR"), error);
        thread_ = std::thread([this, address, error] { run(address, error); });
    }

    void release() {
        std::unique_lock lock(mutex_);
        if (!thread_.joinable() || releaseWanted_) return;
        releaseWanted_ = true;
        changed_.notify_all();
        // The cookie goes back before the launcher ends. A question still out is let finish first: the service
        // may have answered already, and what it gave is given back. Each call has its own limit, and the
        // launcher waits no longer than one of them; whatever is still out then ends with the connection.
        changed_.wait_for(lock, kStepWait + std::chrono::seconds(1), [this] { return finished_; });
    }

private:
    void run(std::optional<BusAddress> address, const std::string& addressError) {
        SessionBusClient bus(stop_, kStepWait);
        const Service* held = nullptr;
        uint32_t cookie = 0;
        if (!address) {
            tell("no D-Bus session bus: the desktop's own idle lock is not held off (" + addressError + ")");
        } else if (BusOutcome connected = bus.connect(*address); !connected.ok()) {
            if (connected.kind != BusOutcome::Kind::Stopped) {
                tell("no D-Bus session bus: the desktop's own idle lock is not held off (" + connected.detail + ")");
            }
        } else {
            held = inhibit(bus, cookie);
        }
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return releaseWanted_ || quitting_; });
        const bool giveBack = held && releaseWanted_ && !quitting_;
        lock.unlock();
        if (giveBack) {
            DbusMessage reply;
            bus.call({held->name, held->path, held->interface, held->release, {number(cookie)}}, reply);
        }
        bus.close();
        lock.lock();
        finished_ = true;
        changed_.notify_all();
    }

    // Asks the freedesktop service, else GNOME's; the service that gave `cookie`, or null.
    const Service* inhibit(SessionBusClient& bus, uint32_t& cookie) {
        const std::pair<const Service*, std::vector<DbusArgument>> asks[] = {
            {&kFreedesktop, {text(kApplication), text(kReason)}},
            {&kGnome, {text(kApplication), number(0), text(kReason), number(kGnomeIdleFlag)}},
        };
        std::string unanswered;
        for (const auto& [service, arguments] : asks) {
            DbusMessage reply;
            const BusOutcome outcome =
                bus.call({service->name, service->path, service->interface, "Inhibit", arguments}, reply);
            if (outcome.ok()) {
                if (const auto value = reply.firstUint32()) {
                    cookie = *value;
                    return service;
                }
                continue;
            }
            if (outcome.kind == BusOutcome::Kind::Stopped) return nullptr;
            if (outcome.kind == BusOutcome::Kind::Lost || outcome.kind == BusOutcome::Kind::Garbage) {
                tell("the session bus failed: the desktop's own idle lock is not held off (" + outcome.detail + ")");
                return nullptr;
            }
            if (outcome.kind == BusOutcome::Kind::Hanging) unanswered = outcome.detail;
        }
        if (!unanswered.empty()) {
            tell("the desktop's idle inhibition does not answer on the session bus (" + unanswered +
                 "): its own idle lock is not held off");
        } else {
            tell(
                "the desktop offers no idle inhibition on the session bus (org.freedesktop.ScreenSaver, "
                "org.gnome.SessionManager): its own idle lock is not held off");
        }
        return nullptr;
    }

    // The one line on stderr.
    void tell(const std::string& line) { std::cerr << "kel6: " << line << "\n" << std::flush; }

    std::mutex mutex_;
    std::condition_variable changed_;
    bool releaseWanted_ = false, quitting_ = false, finished_ = false;
    StopSignal stop_;
    std::thread thread_;
};

Inhibitor& inhibitor() {
    static Inhibitor instance;
    return instance;
}

}  // namespace

void Hold() { inhibitor().hold(); }

void Release() { inhibitor().release(); }

}  // namespace session_inhibit
