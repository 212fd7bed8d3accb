#include "ssip_session.h"

#include <pwd.h>
#include <unistd.h>

#include <array>

namespace {

using Clock = DeadlineSocket::Clock;
using Kind = SsipOutcome::Kind;

// At most this much is read at a time, so what waits unread never exceeds it.
constexpr size_t kReadSize = 512;

// The user part of the client's name: the login name, kept to characters SSIP's names allow.
std::string userName() {
    std::array<char, 4096> buffer{};
    passwd entry{}, *found = nullptr;
    std::string name = "user";
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && *found->pw_name) {
        name = found->pw_name;
    }
    for (char& c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                           c == '-' || c == '.';
        if (!plain) c = '_';
    }
    return name;
}

}  // namespace

std::string ssipMessageBody(const std::string& text) {
    std::string body, line;
    auto endLine = [&] {
        if (!line.empty() && line[0] == '.') body += '.';
        body += line + "\r\n";
        line.clear();
    };
    for (char c : text) {
        if (c == '\n') {
            endLine();
        } else if (c != '\r') {
            line += c;
        }
    }
    endLine();
    return body + ".\r\n";
}

SsipSession::SsipSession(const StopSignal& stop, std::chrono::milliseconds answerWait)
    : answerWait_(answerWait), socket_(&stop) {}

SsipOutcome SsipSession::open(const SpeechAddress& address) {
    close();
    const auto deadline = Clock::now() + answerWait_;
    const DeadlineSocket::Status status = address.kind == SpeechAddress::Kind::UnixSocket
                                              ? socket_.connectUnix(address.path, false, deadline)
                                              : socket_.connectTcp(address.host, address.port, deadline);
    if (status != DeadlineSocket::Status::Ok) {
        const std::string why = status == DeadlineSocket::Status::Failed ? socket_.error() : describe(status);
        socket_.close();
        return {status == DeadlineSocket::Status::Stopped ? Kind::Stopped : Kind::Unreachable,
                address.describe() + ": " + why};
    }
    SsipOutcome outcome = exchange("SET SELF CLIENT_NAME " + userName() + ":kel6:menu\r\n", "SET CLIENT_NAME");
    if (outcome.ok()) outcome = exchange("SET SELF PRIORITY TEXT\r\n", "SET PRIORITY");
    return outcome;
}

SsipOutcome SsipSession::cancel() { return exchange("CANCEL SELF\r\n", "CANCEL"); }

SsipOutcome SsipSession::speak(const std::string& text) {
    SsipOutcome outcome = exchange("SPEAK\r\n", "SPEAK");
    if (outcome.ok()) outcome = exchange(ssipMessageBody(text), "the message");
    return outcome;
}

SsipOutcome SsipSession::useLanguage(const std::string& code) {
    if (code == language_) return {};
    SsipOutcome outcome = exchange("SET self LANGUAGE " + code + "\r\n", "SET LANGUAGE");
    if (outcome.ok()) language_ = code;
    return outcome;
}

void SsipSession::close() {
    language_.clear();
    socket_.close();
    reader_.reset();
    unread_.clear();
}

SsipOutcome SsipSession::exchange(const std::string& request, const char* what) {
    if (!socket_.isOpen()) return {Kind::Lost, "not connected"};
    const auto deadline = Clock::now() + answerWait_;
    DeadlineSocket::Status status = socket_.sendAll(request, deadline);
    if (status != DeadlineSocket::Status::Ok) return fromStatus(status, what);

    reader_.reset();
    unread_.erase(0, reader_.feed(unread_.data(), unread_.size()));
    std::array<char, kReadSize> buffer;
    while (reader_.state() == SsipReplyReader::State::Incomplete) {
        size_t received = 0;
        status = socket_.receiveSome(buffer.data(), buffer.size(), received, deadline);
        if (status != DeadlineSocket::Status::Ok) return fromStatus(status, what);
        const size_t taken = reader_.feed(buffer.data(), received);
        unread_.assign(buffer.data() + taken, received - taken);
    }
    if (reader_.state() == SsipReplyReader::State::Garbage) {
        close();
        return {Kind::Garbage, std::string("the answer to ") + what + " is no SSIP reply (" + reader_.fault() + ")"};
    }
    const SsipReply& reply = reader_.reply();
    if (!succeeded(reply)) {
        return {Kind::Refused,
                std::string(what) + " refused: " + std::to_string(reply.code) + " " + reply.lines.back()};
    }
    return {};
}

SsipOutcome SsipSession::fromStatus(DeadlineSocket::Status status, const char* what) const {
    using S = DeadlineSocket::Status;
    switch (status) {
        case S::TimedOut: return {Kind::Hanging, std::string("no answer to ") + what};
        case S::Stopped: return {Kind::Stopped, "stopped"};
        case S::Closed: return {Kind::Lost, std::string("the connection closed at ") + what};
        default: return {Kind::Lost, socket_.error()};
    }
}
