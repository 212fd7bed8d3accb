#include "session_inhibit.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QString>
#include <QVariant>
#include <iostream>
#include <optional>
#include <string>

namespace session_inhibit {

namespace {

// A desktop that answers at all answers at once; a service that is only activatable and never comes
// up must not hold the menu for the bus's own 25 seconds.
constexpr int kCallTimeoutMs = 3000;

const char* const kApplication = "kel6";
const char* const kReason = "menu launcher for switch users: the screen stays on";

// GNOME's Inhibit flag for "the session must not go idle".
constexpr uint kGnomeIdleFlag = 8;

struct Service {
    const char* name;
    const char* path;
    const char* interface;
    const char* release;  // the method that gives the cookie back
};
const Service kFreedesktop{"org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver", "org.freedesktop.ScreenSaver",
                           "UnInhibit"};
const Service kGnome{"org.gnome.SessionManager", "/org/gnome/SessionManager", "org.gnome.SessionManager", "Uninhibit"};

struct Held {
    const Service* service;
    uint cookie;
};
std::optional<Held> g_held;
bool g_told = false;  // the one line on stderr has been written

// The cookie of an Inhibit call, or nothing when the service is missing or refuses.
std::optional<uint> inhibit(QDBusConnection& bus, const Service& s, const QVariantList& arguments) {
    QDBusMessage call = QDBusMessage::createMethodCall(s.name, s.path, s.interface, "Inhibit");
    call.setArguments(arguments);
    QDBusMessage reply = bus.call(call, QDBus::Block, kCallTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1) return std::nullopt;
    bool ok = false;
    uint cookie = reply.arguments().at(0).toUInt(&ok);
    if (!ok) return std::nullopt;
    return cookie;
}

void tell(const std::string& line) {
    if (g_told) return;
    g_told = true;
    std::cerr << "kel6: " << line << "\n";
}

}  // namespace

void Hold() {
    if (g_held) return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        const std::string why = bus.lastError().message().toStdString();
        tell("no D-Bus session bus: the desktop's own idle lock is not held off" +
             (why.empty() ? std::string() : " (" + why + ")"));
        return;
    }
    if (auto cookie = inhibit(bus, kFreedesktop, {QString(kApplication), QString(kReason)})) {
        g_held = Held{&kFreedesktop, *cookie};
        return;
    }
    const QVariantList gnome{QString(kApplication), uint(0), QString(kReason), kGnomeIdleFlag};
    if (auto cookie = inhibit(bus, kGnome, gnome)) {
        g_held = Held{&kGnome, *cookie};
        return;
    }
    tell(
        "the desktop offers no idle inhibition on the session bus (org.freedesktop.ScreenSaver, "
        "org.gnome.SessionManager): its own idle lock is not held off");
}

void Release() {
    if (!g_held) return;
    const Held held = *g_held;
    g_held.reset();
    QDBusMessage call = QDBusMessage::createMethodCall(held.service->name, held.service->path, held.service->interface,
                                                       held.service->release);
    call.setArguments({held.cookie});
    QDBusConnection::sessionBus().call(call, QDBus::Block, kCallTimeoutMs);
}

}  // namespace session_inhibit
