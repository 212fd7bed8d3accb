// kel6's reader of D-Bus messages on any bytes, as a session bus that answers garbage sends them: fed whole
// and in pieces (the first byte picks their size), every value it offers read back; a method call written
// from the input's texts read back the same; the bus address read from the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "bus_address.h"
#include "dbus_message.h"
#include "fuzz_support.h"

namespace {

struct Outcome {
    DbusMessageReader::State state;
    size_t taken;
    DbusMessage message;
};

Outcome readInPieces(const std::string& bytes, size_t piece) {
    DbusMessageReader reader;
    size_t taken = 0;
    while (taken < bytes.size() && reader.state() == DbusMessageReader::State::Incomplete) {
        const size_t size = std::min(piece, bytes.size() - taken);
        const size_t took = reader.feed(bytes.data() + taken, size);
        FUZZ_CHECK(took <= size, "the reader took more than it was given");
        taken += took;
        if (took < size) break;
    }
    return {reader.state(), taken, reader.message()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const size_t piece = 1 + data[0] % 256;
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

    const Outcome whole = readInPieces(bytes, bytes.size() + 1);
    const Outcome pieces = readInPieces(bytes, piece);
    FUZZ_CHECK(whole.state == pieces.state && whole.taken == pieces.taken, "pieces read otherwise than the whole");
    FUZZ_CHECK(whole.taken <= DbusMessageReader::kMaxMessage, "more taken than the largest message");
    if (whole.state == DbusMessageReader::State::Complete) {
        const DbusMessage& m = whole.message;
        FUZZ_CHECK(m.serial == pieces.message.serial && m.body == pieces.message.body &&
                       m.signature == pieces.message.signature && m.replySerial == pieces.message.replySerial,
                   "pieces give another message");
        FUZZ_CHECK(m.type >= 1 && m.type <= 4 && m.serial != 0, "a message type or serial out of range");
        (void)m.firstUint32();
        (void)m.firstString();
    }

    // A call written from the input's texts reads back whole, with its serial and signature.
    const std::string text = bytes.substr(0, bytes.find('\0'));
    DbusMethodCall call{text, "/" + text, text, text, {{'s', text, 0}, {'u', {}, static_cast<uint32_t>(size)}}};
    const std::string written = marshalMethodCall(call, 7);
    const Outcome back = readInPieces(written, piece);
    FUZZ_CHECK(back.state == DbusMessageReader::State::Complete && back.taken == written.size(),
               "a written call does not read back");
    FUZZ_CHECK(back.message.serial == 7 && back.message.signature == "su", "a written call reads back otherwise");
    FUZZ_CHECK(back.message.firstString() == text, "a written text reads back otherwise");

    std::string error;
    if (const auto address = sessionBusAddress(text.c_str(), nullptr, error)) {
        FUZZ_CHECK(!address->path.empty(), "a bus address without a socket");
    } else {
        FUZZ_CHECK(!error.empty(), "a refused bus address without a reason");
    }
    return 0;
}
