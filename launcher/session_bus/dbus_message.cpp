#include "dbus_message.h"

#include <algorithm>

namespace {

constexpr size_t kFixedHeader = 16;

size_t padded(size_t offset, size_t alignment) { return (offset + alignment - 1) / alignment * alignment; }

// --- writing (little-endian) ---

struct Writer {
    std::string bytes;
    void align(size_t alignment) { bytes.resize(padded(bytes.size(), alignment), '\0'); }
    void byte(uint8_t value) { bytes += static_cast<char>(value); }
    void uint32(uint32_t value) {
        align(4);
        for (int shift = 0; shift < 32; shift += 8) byte(static_cast<uint8_t>(value >> shift));
    }
    void string(const std::string& text) {
        uint32(static_cast<uint32_t>(text.size()));
        bytes += text;
        byte(0);
    }
    void signature(const std::string& text) {
        byte(static_cast<uint8_t>(text.size()));
        bytes += text;
        byte(0);
    }
    void field(uint8_t code, char type, const std::string& value) {
        align(8);
        byte(code);
        signature(std::string(1, type));
        if (type == 'g') {
            signature(value);
        } else {
            string(value);
        }
    }
};

// --- reading ---

class Cursor {
public:
    Cursor(const std::string& bytes, size_t offset, size_t end, bool bigEndian)
        : bytes_(bytes), offset_(offset), end_(end), bigEndian_(bigEndian) {}

    size_t offset() const { return offset_; }
    bool align(size_t alignment) {
        const size_t next = padded(offset_, alignment);
        if (next > end_) return false;
        for (size_t i = offset_; i < next; ++i) {
            if (bytes_[i] != '\0') return false;  // padding is zero
        }
        offset_ = next;
        return true;
    }
    std::optional<uint8_t> byte() {
        if (offset_ >= end_) return std::nullopt;
        return static_cast<uint8_t>(bytes_[offset_++]);
    }
    std::optional<uint32_t> uint32() {
        if (!align(4) || end_ - offset_ < 4) return std::nullopt;
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const uint32_t b = static_cast<uint8_t>(bytes_[offset_ + static_cast<size_t>(i)]);
            value |= bigEndian_ ? b << (24 - 8 * i) : b << (8 * i);
        }
        offset_ += 4;
        return value;
    }
    // A text of `length` bytes and its closing zero.
    std::optional<std::string> text(size_t length) {
        if (end_ - offset_ < length + 1 || bytes_[offset_ + length] != '\0') return std::nullopt;
        std::string value = bytes_.substr(offset_, length);
        if (value.find('\0') != std::string::npos) return std::nullopt;
        offset_ += length + 1;
        return value;
    }
    std::optional<std::string> string() {
        const auto length = uint32();
        if (!length || *length > end_ - offset_) return std::nullopt;
        return text(*length);
    }
    std::optional<std::string> signature() {
        const auto length = byte();
        if (!length) return std::nullopt;
        return text(*length);
    }

private:
    const std::string& bytes_;
    size_t offset_, end_;
    bool bigEndian_;
};

uint32_t readUint32(const std::string& bytes, size_t offset, bool bigEndian) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) {
        const uint32_t b = static_cast<uint8_t>(bytes[offset + i]);
        value |= bigEndian ? b << (24 - 8 * i) : b << (8 * i);
    }
    return value;
}

}  // namespace

std::string marshalMethodCall(const DbusMethodCall& call, uint32_t serial) {
    Writer body;
    std::string signature;
    for (const DbusArgument& a : call.arguments) {
        signature += a.type;
        if (a.type == 'u') {
            body.uint32(a.number);
        } else {
            body.string(a.text);
        }
    }
    Writer message;
    message.byte('l');
    message.byte(DbusMessage::MethodCall);
    message.byte(0);  // flags: a reply is wanted
    message.byte(1);  // protocol version
    message.uint32(static_cast<uint32_t>(body.bytes.size()));
    message.uint32(serial);
    message.uint32(0);  // the fields' length, filled in below
    message.field(1, 'o', call.path);
    message.field(2, 's', call.interface);
    message.field(3, 's', call.member);
    message.field(6, 's', call.destination);
    if (!signature.empty()) message.field(8, 'g', signature);
    const uint32_t fieldsLength = static_cast<uint32_t>(message.bytes.size() - kFixedHeader);
    for (int i = 0; i < 4; ++i) message.bytes[12 + static_cast<size_t>(i)] = static_cast<char>(fieldsLength >> (8 * i));
    message.align(8);
    return message.bytes + body.bytes;
}

std::optional<uint32_t> DbusMessage::firstUint32() const {
    if (signature.empty() || signature[0] != 'u') return std::nullopt;
    return Cursor(body, 0, body.size(), bigEndian).uint32();
}

std::optional<std::string> DbusMessage::firstString() const {
    if (signature.empty() || signature[0] != 's') return std::nullopt;
    return Cursor(body, 0, body.size(), bigEndian).string();
}

size_t DbusMessageReader::feed(const char* data, size_t size) {
    size_t taken = 0;
    while (taken < size && state_ == State::Incomplete) {
        const size_t wanted = (total_ ? total_ : kFixedHeader) - bytes_.size();
        const size_t now = std::min(wanted, size - taken);
        bytes_.append(data + taken, now);
        taken += now;
        if (!total_ && bytes_.size() == kFixedHeader) checkHeader();
        if (total_ && bytes_.size() == total_) parse();
    }
    return taken;
}

void DbusMessageReader::checkHeader() {
    const char endian = bytes_[0];
    if (endian != 'l' && endian != 'B') return refuse("no byte-order mark");
    const bool big = endian == 'B';
    if (bytes_[3] != 1) return refuse("protocol version " + std::to_string(static_cast<uint8_t>(bytes_[3])));
    const uint8_t type = static_cast<uint8_t>(bytes_[1]);
    if (type < DbusMessage::MethodCall || type > DbusMessage::Signal)
        return refuse("message type " + std::to_string(type));
    const uint64_t bodyLength = readUint32(bytes_, 4, big);
    const uint64_t fieldsLength = readUint32(bytes_, 12, big);
    const uint64_t total = padded(kFixedHeader + fieldsLength, 8) + bodyLength;
    if (total > kMaxMessage) return refuse("a message of " + std::to_string(total) + " bytes");
    message_.bigEndian = big;
    message_.type = type;
    message_.serial = readUint32(bytes_, 8, big);
    if (message_.serial == 0) return refuse("serial 0");
    total_ = static_cast<size_t>(total);
    if (bytes_.size() == total_) parse();
}

void DbusMessageReader::parse() {
    const bool big = message_.bigEndian;
    const size_t fieldsEnd = kFixedHeader + readUint32(bytes_, 12, big);
    Cursor fields(bytes_, kFixedHeader, fieldsEnd, big);
    while (fields.offset() < fieldsEnd) {
        if (!fields.align(8)) return refuse("a header field out of place");
        const auto code = fields.byte();
        const auto type = fields.signature();
        if (!code || !type || type->size() != 1) return refuse("a header field without a simple type");
        switch ((*type)[0]) {
            case 'u': {
                const auto value = fields.uint32();
                if (!value) return refuse("a header field cut short");
                if (*code == 5) message_.replySerial = *value;
                break;
            }
            case 's':
            case 'o': {
                const auto value = fields.string();
                if (!value) return refuse("a header field cut short");
                if (*code == 4) message_.errorName = *value;
                break;
            }
            case 'g': {
                const auto value = fields.signature();
                if (!value) return refuse("a header field cut short");
                if (*code == 8) message_.signature = *value;
                break;
            }
            default: return refuse("a header field of type " + *type);
        }
    }
    if (fields.offset() != fieldsEnd) return refuse("header fields past their length");
    const size_t bodyStart = padded(fieldsEnd, 8);
    for (size_t i = fieldsEnd; i < bodyStart; ++i) {
        if (bytes_[i] != '\0') return refuse("padding that is not zero");
    }
    if ((message_.type == DbusMessage::MethodReturn || message_.type == DbusMessage::Error) && !message_.replySerial) {
        return refuse("a reply without the serial it answers");
    }
    message_.body = bytes_.substr(bodyStart);
    bytes_.clear();
    state_ = State::Complete;
}

void DbusMessageReader::refuse(const std::string& why) {
    state_ = State::Garbage;
    fault_ = why;
    bytes_.clear();
    message_ = {};
}

void DbusMessageReader::reset() {
    state_ = State::Incomplete;
    bytes_.clear();
    total_ = 0;
    message_ = {};
    fault_.clear();
}
