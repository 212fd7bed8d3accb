// The desktop's speech service, Speech Dispatcher, through its client library: the user's own voice,
// language and rate apply. A request only fills a one-place slot and wakes a thread of the speaker's
// own, which does the socket round trips, so the menu's loop never waits for the service. A request not
// yet handed on when a newer one comes is dropped: only the latest item is worth saying.
//
// Without a service (none running and none could be started), or when the connection is lost, the
// words are dropped with one line on the log for each outage; the next request tries to connect
// again, at most once a second. A service that takes a request and does not answer holds only the
// speaker's thread: the log is told once, and the latest request follows when the service answers.
#pragma once
#include <chrono>
#include <iostream>
#include <memory>
#include <string>
#include <thread>

#include "speaker.h"

class SpeechDispatcherSpeaker : public Speaker {
public:
    // The library finds the service by SPEECHD_ADDRESS, else at the user's default socket, and starts
    // it there when it is not running yet. `log` must outlive the speaker.
    explicit SpeechDispatcherSpeaker(std::ostream& log = std::cerr);
    // Gives a request still waiting a short time to reach the service (the chosen item's words when the
    // launcher ends), then hangs up. A thread held by a service that does not answer is left behind
    // rather than waited for; it ends when the service answers or the connection closes.
    ~SpeechDispatcherSpeaker() override;
    SpeechDispatcherSpeaker(const SpeechDispatcherSpeaker&) = delete;
    SpeechDispatcherSpeaker& operator=(const SpeechDispatcherSpeaker&) = delete;

    void say(const std::string& text) override;
    void silence() override;

    // Waits until every request made so far has been handed to the service or dropped (tests, tools).
    void waitUntilIdle();

    // Connection attempts come at most this often.
    static constexpr std::chrono::seconds kRetryPeriod{1};
    // A request the service has not answered after this long is reported as a service that hangs.
    static constexpr std::chrono::seconds kAnswerWait{5};

private:
    struct Request;  // say a text or only cut off
    void post(Request request);

    struct Channel;  // what the speaker and its thread share; it lives as long as either of them
    std::shared_ptr<Channel> channel_;
    std::thread thread_;  // started by the first request
};
