// A connection to the session bus with nothing but a socket: connecting, signing in (EXTERNAL, by the
// user's id), the bus's Hello and every call have a time limit, every message read is bounded and checked
// (DbusMessageReader), and a StopSignal ends any wait at once. A bus that takes the connection and never
// answers, or answers with something that is no D-Bus, ends a step with an outcome that says so; it can
// neither hold the caller nor make it spin or grow.
#pragma once
#include <chrono>
#include <cstdint>
#include <string>

#include "bus_address.h"
#include "dbus_message.h"
#include "deadline_socket.h"

struct BusOutcome {
    enum class Kind {
        Ok,
        Unreachable,  // no connection
        Hanging,      // no (whole) answer in time
        Lost,         // closed or broken
        Garbage,      // bytes that are no D-Bus
        Error,        // the call was answered with an error
        Stopped,
    };
    Kind kind = Kind::Ok;
    std::string detail;
    bool ok() const { return kind == Kind::Ok; }
};

class SessionBusClient {
public:
    // `stop` must outlive the client. Each step may take `stepWait`.
    SessionBusClient(const StopSignal& stop, std::chrono::milliseconds stepWait);

    // Connects, signs in and says Hello.
    BusOutcome connect(const BusAddress& address);
    // Calls a method and waits for its reply (messages for other purposes are passed over); `reply` holds
    // the reply or the error.
    BusOutcome call(const DbusMethodCall& call, DbusMessage& reply);
    void close();
    bool isOpen() const { return socket_.isOpen(); }

private:
    BusOutcome signIn(DeadlineSocket::Clock::time_point deadline);
    BusOutcome fromStatus(DeadlineSocket::Status status, const std::string& step);

    std::chrono::milliseconds stepWait_;
    DeadlineSocket socket_;
    DbusMessageReader reader_;
    std::string unread_;  // bytes read past the last message (at most one read's worth)
    uint32_t nextSerial_ = 1;
};
