// D-Bus messages as they go over the socket: method calls with string and 32-bit unsigned arguments are
// written (little-endian), and any message read back is checked field by field against the message's own
// lengths. The reader takes bytes in any pieces, keeps at most one message (of at most kMaxMessage bytes),
// and refuses bytes that cannot be a message as soon as that shows.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct DbusArgument {
    char type = 's';  // 's' (text) or 'u' (number)
    std::string text;
    uint32_t number = 0;
};

struct DbusMethodCall {
    std::string destination, path, interface, member;
    std::vector<DbusArgument> arguments;
};

// The call's bytes with the given serial (never 0).
std::string marshalMethodCall(const DbusMethodCall& call, uint32_t serial);

struct DbusMessage {
    enum Type : uint8_t { MethodCall = 1, MethodReturn = 2, Error = 3, Signal = 4 };
    uint8_t type = 0;
    uint32_t serial = 0;
    std::optional<uint32_t> replySerial;
    std::string errorName;
    std::string signature;  // of the body
    std::string body;
    bool bigEndian = false;

    // The body's first value, where the body starts with one of that type.
    std::optional<uint32_t> firstUint32() const;
    std::optional<std::string> firstString() const;
};

class DbusMessageReader {
public:
    static constexpr size_t kMaxMessage = 1 << 20;

    enum class State { Incomplete, Complete, Garbage };

    // Takes bytes up to the end of the message (or the fault) and says how many it took.
    size_t feed(const char* data, size_t size);
    State state() const { return state_; }
    const DbusMessage& message() const { return message_; }
    const std::string& fault() const { return fault_; }
    void reset();

private:
    void checkHeader();
    void parse();
    void refuse(const std::string& why);

    State state_ = State::Incomplete;
    std::string bytes_;
    size_t total_ = 0;  // the whole message's length, once the fixed header is in
    DbusMessage message_;
    std::string fault_;
};
