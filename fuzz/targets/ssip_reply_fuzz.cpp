// kel6's reader of the speech service's replies on any bytes, as a service that babbles or floods sends
// them: fed whole and in pieces of every size (the first byte picks it), and the service's address read
// from the same bytes as a user's SPEECHD_ADDRESS.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "speech_address.h"
#include "ssip_reply_reader.h"

namespace {

struct Outcome {
    SsipReplyReader::State state;
    size_t taken;
    SsipReply reply;
};

Outcome readInPieces(const std::string& bytes, size_t piece) {
    SsipReplyReader reader;
    size_t taken = 0;
    while (taken < bytes.size() && reader.state() == SsipReplyReader::State::Incomplete) {
        const size_t size = std::min(piece, bytes.size() - taken);
        const size_t took = reader.feed(bytes.data() + taken, size);
        FUZZ_CHECK(took <= size, "the reader took more than it was given");
        taken += took;
        if (took < size) break;
    }
    return {reader.state(), taken, reader.reply()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const size_t piece = 1 + data[0] % 64;
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

    const Outcome whole = readInPieces(bytes, bytes.size() + 1);
    const Outcome pieces = readInPieces(bytes, piece);
    FUZZ_CHECK(whole.state == pieces.state && whole.taken == pieces.taken, "pieces read otherwise than the whole");
    FUZZ_CHECK(whole.taken <= SsipReplyReader::kMaxLineLength * SsipReplyReader::kMaxLines,
               "more bytes taken than the longest reply has");
    if (whole.state == SsipReplyReader::State::Complete) {
        FUZZ_CHECK(whole.reply.code == pieces.reply.code && whole.reply.lines == pieces.reply.lines,
                   "pieces give another reply");
        FUZZ_CHECK(whole.reply.code >= 100 && whole.reply.code <= 999, "a reply code out of range");
        FUZZ_CHECK(!whole.reply.lines.empty() && whole.reply.lines.size() <= SsipReplyReader::kMaxLines,
                   "a reply of no lines or too many");
        for (const std::string& line : whole.reply.lines) {
            FUZZ_CHECK(line.size() < SsipReplyReader::kMaxLineLength, "a reply line longer than allowed");
            FUZZ_CHECK(line.find('\n') == std::string::npos, "a line end inside a reply line");
        }
    }

    // The same bytes as the user's setting, up to the first zero byte (an environment value ends there).
    const std::string setting = bytes.substr(0, bytes.find('\0'));
    SpeechEnvironment env;
    env.address = setting.c_str();
    env.runtimeDir = "/run/user/1000";
    std::string error;
    if (const auto address = speechAddress(env, error)) {
        FUZZ_CHECK(error.empty(), "an address with an error");
        if (address->kind == SpeechAddress::Kind::InetSocket) FUZZ_CHECK(address->port != 0, "port 0");
        const auto command = speechSpawnCommand(*address, env);
        FUZZ_CHECK(command.empty() || command.size() == 6, "a start command of another shape");
    } else {
        FUZZ_CHECK(!error.empty(), "a refused address without a reason");
    }
    return 0;
}
