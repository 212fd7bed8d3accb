#include "session_bus_client.h"

#include <unistd.h>

#include <array>

namespace {

using Clock = DeadlineSocket::Clock;
using Kind = BusOutcome::Kind;

constexpr size_t kReadSize = 4096;
// The sign-in answer is one short line.
constexpr size_t kMaxAuthLine = 512;

std::string hex(const std::string& text) {
    static const char* const kDigits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : text) {
        out += kDigits[c >> 4];
        out += kDigits[c & 15];
    }
    return out;
}

const DbusMethodCall kHello{"org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "Hello", {}};

}  // namespace

SessionBusClient::SessionBusClient(const StopSignal& stop, std::chrono::milliseconds stepWait)
    : stepWait_(stepWait), socket_(&stop) {}

BusOutcome SessionBusClient::connect(const BusAddress& address) {
    close();
    const auto deadline = Clock::now() + stepWait_;
    const DeadlineSocket::Status status = socket_.connectUnix(address.path, address.abstract, deadline);
    if (status != DeadlineSocket::Status::Ok) {
        BusOutcome outcome = fromStatus(status, "connecting");
        if (outcome.kind != Kind::Stopped) outcome.kind = Kind::Unreachable;
        return outcome;
    }
    BusOutcome outcome = signIn(Clock::now() + stepWait_);
    DbusMessage reply;
    if (outcome.ok()) outcome = call(kHello, reply);
    if (!outcome.ok()) close();
    return outcome;
}

BusOutcome SessionBusClient::signIn(Clock::time_point deadline) {
    // A zero byte, then the EXTERNAL mechanism with the user's id as decimal text, hex-encoded.
    const std::string request = std::string(1, '\0') + "AUTH EXTERNAL " + hex(std::to_string(::getuid())) + "\r\n";
    DeadlineSocket::Status status = socket_.sendAll(request, deadline);
    if (status != DeadlineSocket::Status::Ok) return fromStatus(status, "signing in");
    std::string line;
    std::array<char, kMaxAuthLine> buffer;
    while (line.size() < 2 || line.compare(line.size() - 2, 2, "\r\n") != 0) {
        if (line.size() >= kMaxAuthLine) return {Kind::Garbage, "the sign-in answer is longer than any answer"};
        size_t received = 0;
        // Byte by byte up to the line's end: what follows it belongs to the messages.
        status = socket_.receiveSome(buffer.data(), 1, received, deadline);
        if (status != DeadlineSocket::Status::Ok) return fromStatus(status, "signing in");
        line.append(buffer.data(), received);
    }
    if (line.compare(0, 3, "OK ") != 0) {
        const bool rejected = line.compare(0, 9, "REJECTED ") == 0 || line.compare(0, 6, "ERROR") == 0;
        line.resize(line.size() - 2);
        for (char& c : line) {
            if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) c = '?';
        }
        return {rejected ? Kind::Error : Kind::Garbage, "the sign-in was answered \"" + line.substr(0, 80) + "\""};
    }
    status = socket_.sendAll("BEGIN\r\n", deadline);
    return status == DeadlineSocket::Status::Ok ? BusOutcome{} : fromStatus(status, "signing in");
}

BusOutcome SessionBusClient::call(const DbusMethodCall& call, DbusMessage& reply) {
    if (!socket_.isOpen()) return {Kind::Lost, "not connected"};
    const auto deadline = Clock::now() + stepWait_;
    const uint32_t serial = nextSerial_++;
    const std::string step = call.interface + "." + call.member;
    DeadlineSocket::Status status = socket_.sendAll(marshalMethodCall(call, serial), deadline);
    if (status != DeadlineSocket::Status::Ok) return fromStatus(status, step);

    std::array<char, kReadSize> buffer;
    for (;;) {
        reader_.reset();
        unread_.erase(0, reader_.feed(unread_.data(), unread_.size()));
        while (reader_.state() == DbusMessageReader::State::Incomplete) {
            size_t received = 0;
            status = socket_.receiveSome(buffer.data(), buffer.size(), received, deadline);
            if (status != DeadlineSocket::Status::Ok) return fromStatus(status, step);
            const size_t taken = reader_.feed(buffer.data(), received);
            unread_.assign(buffer.data() + taken, received - taken);
        }
        if (reader_.state() == DbusMessageReader::State::Garbage) {
            const std::string fault = reader_.fault();
            close();
            return {Kind::Garbage, "the answer to " + step + " is no D-Bus message (" + fault + ")"};
        }
        const DbusMessage& message = reader_.message();
        if (message.replySerial != serial) continue;  // a signal, or a reply to something given up on
        reply = message;
        if (message.type == DbusMessage::Error) return {Kind::Error, step + ": " + message.errorName};
        return {};
    }
}

void SessionBusClient::close() {
    socket_.close();
    reader_.reset();
    unread_.clear();
}

BusOutcome SessionBusClient::fromStatus(DeadlineSocket::Status status, const std::string& step) {
    BusOutcome outcome;
    switch (status) {
        case DeadlineSocket::Status::TimedOut: outcome = {Kind::Hanging, "no answer in time at " + step}; break;
        case DeadlineSocket::Status::Stopped: outcome = {Kind::Stopped, "stopped"}; break;
        case DeadlineSocket::Status::Closed: outcome = {Kind::Lost, "the bus closed the connection at " + step}; break;
        default: outcome = {Kind::Lost, step + ": " + socket_.error()}; break;
    }
    // A call not answered in time leaves the connection usable (its late reply is passed over); a
    // connection that closed or broke is given up.
    if (outcome.kind == Kind::Lost) close();
    return outcome;
}
