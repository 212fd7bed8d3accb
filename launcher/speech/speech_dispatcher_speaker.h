// The desktop's speech service, Speech Dispatcher, through its client library: the user's own voice,
// language and rate apply. A request only fills a one-place slot and wakes a thread of the speaker's
// own, which does the socket round trips, so the menu's loop never waits for the service. A request not
// yet handed on when a newer one comes is dropped: only the latest item is worth saying.
//
// Without a service (none running and none could be started), or when the connection is lost, the
// words are dropped with one line on the log for each outage; the next request tries to connect
// again, at most once a second.
#pragma once
#include <chrono>
#include <condition_variable>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "speaker.h"

class SpeechDispatcherSpeaker : public Speaker {
public:
    // The library finds the service by SPEECHD_ADDRESS, else at the user's default socket, and starts
    // it there when it is not running yet.
    explicit SpeechDispatcherSpeaker(std::ostream& log = std::cerr);
    // Gives a request still waiting a short time to reach the service (the chosen item's words when the
    // launcher ends), then hangs up.
    ~SpeechDispatcherSpeaker() override;
    SpeechDispatcherSpeaker(const SpeechDispatcherSpeaker&) = delete;
    SpeechDispatcherSpeaker& operator=(const SpeechDispatcherSpeaker&) = delete;

    void say(const std::string& text) override;
    void silence() override;

    // Waits until every request made so far has been handed to the service or dropped (tests, tools).
    void waitUntilIdle();

    static constexpr std::chrono::seconds kRetryPeriod{1};

private:
    struct Request {
        bool speak = false;
        std::string text;
    };
    void post(Request request);
    void run();
    void deliver(const Request& request);
    bool connect();
    void hangUp();
    void report(const std::string& what);

    std::ostream& log_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::optional<Request> pending_;  // the latest request not yet taken by the thread
    bool busy_ = false;               // the thread is handing a request on
    bool stopping_ = false;
    std::thread thread_;  // started by the first request

    // The open connection to the service (the library's handle). Used by the thread only, except that the
    // destructor may cut the socket of a call that hangs; set and taken under the mutex.
    struct Connection;
    std::unique_ptr<Connection> connection_;
    std::optional<std::chrono::steady_clock::time_point> lastAttempt_;
    bool outageReported_ = false;
};
