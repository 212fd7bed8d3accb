// One connection to the speech service, spoken in SSIP with nothing but a socket: connecting and every
// answer have a time limit, replies are read by SsipReplyReader (bounded), and a StopSignal ends any wait
// at once. Nothing here can end or block the process: a service that babbles, floods, hangs, closes or
// crashes only ends the session with an Outcome that says so.
#pragma once
#include <chrono>
#include <string>

#include "deadline_socket.h"
#include "speech_address.h"
#include "ssip_reply_reader.h"

struct SsipOutcome {
    enum class Kind {
        Ok,
        Unreachable,  // no connection could be made
        Hanging,      // no (whole) answer in time
        Lost,         // the service closed the connection or it broke
        Garbage,      // the answer is no SSIP reply
        Refused,      // an SSIP error reply
        Stopped,      // the stop signal ended the wait
    };
    Kind kind = Kind::Ok;
    std::string detail;  // for the log
    bool ok() const { return kind == Kind::Ok; }
};

// A text as SSIP carries it after SPEAK: its lines (split at LF, CR dropped) each ended by CR LF, a line
// that starts with a dot given a second one, and the lone dot that ends the message.
std::string ssipMessageBody(const std::string& text);

class SsipSession {
public:
    // `stop` must outlive the session.
    SsipSession(const StopSignal& stop, std::chrono::milliseconds answerWait);

    // Connects and introduces this program ("user:kel6:menu", text priority, so that a newer message
    // replaces one still being spoken).
    SsipOutcome open(const SpeechAddress& address);
    // Cuts off what this program's messages are saying.
    SsipOutcome cancel();
    // Says `text` (UTF-8).
    SsipOutcome speak(const std::string& text);
    // Tells the service the language of what follows ("ja"): once per connection, which starts in the user's
    // own language and keeps the one set last.
    SsipOutcome useLanguage(const std::string& code);
    // Hangs up (without waiting for the service's goodbye).
    void close();
    bool isOpen() const { return socket_.isOpen(); }

private:
    // Sends `request` and reads one reply; only a 2xx reply is success.
    SsipOutcome exchange(const std::string& request, const char* what);
    SsipOutcome fromStatus(DeadlineSocket::Status status, const char* what) const;

    std::chrono::milliseconds answerWait_;
    DeadlineSocket socket_;
    SsipReplyReader reader_;
    std::string unread_;    // bytes read past the last reply (at most one read's worth)
    std::string language_;  // set on this connection; empty: the user's own
};
