// Reads the speech service's replies (SSIP): lines of a three-digit code, then "-" on every line but
// the last and " " on the last, then text, each line ended by CR LF. Bytes are taken as they come, in
// any pieces; a reply that cannot be one (no code, a line longer than any reply line, more lines than
// any reply has, a zero byte) is refused as soon as it shows, so a service that floods or babbles costs
// at most a few kilobytes before the connection is given up.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

struct SsipReply {
    int code = 0;                    // the last line's code
    std::vector<std::string> lines;  // each line's text after the code and its separator
};

class SsipReplyReader {
public:
    static constexpr size_t kMaxLineLength = 1024;  // CR LF included
    static constexpr size_t kMaxLines = 32;

    enum class State { Incomplete, Complete, Garbage };

    // Takes bytes up to the end of the reply (or up to the fault) and says how many it took; the rest
    // belongs to whatever comes after the reply. Nothing is taken once the reply is complete or refused.
    size_t feed(const char* data, size_t size);

    State state() const { return state_; }
    // The reply, once complete.
    const SsipReply& reply() const { return reply_; }
    // Why the bytes are no reply, once refused.
    const std::string& fault() const { return fault_; }
    // Ready for the next reply.
    void reset();

private:
    void endLine();
    void refuse(const std::string& why);

    State state_ = State::Incomplete;
    std::string line_;  // the line being read, without its end
    SsipReply reply_;
    std::string fault_;
};

// Success replies are the 2xx ones.
inline bool succeeded(const SsipReply& reply) { return reply.code >= 200 && reply.code < 300; }
