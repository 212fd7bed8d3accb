// The desktop's speech service, Speech Dispatcher, spoken to in SSIP by a small client of our own
// (SsipSession): the user's own voice, language and rate apply. A request only fills a one-place slot
// and wakes a thread of the speaker's own, which does the socket round trips, so the menu's loop never
// waits for the service. A request not yet handed on when a newer one comes is dropped: only the latest
// item is worth saying.
//
// The service cannot take the launcher down: connecting and every answer have a time limit, replies are
// read with a bound on their size, and nothing in the client ends the process. Without a service (none
// running and none could be started), or when it hangs, closes, crashes or answers with something that is
// not SSIP, the connection is dropped, the words are lost with one line on the log for each outage, and
// the next request tries to connect again, at most once a second.
//
// Japanese goes in Japanese: the service is told the language before a Japanese text, and a text with kanji is
// sent as its reading in kana (SpokenTexts, MeCab). The readings of a menu's texts are made on the speaker's
// thread when the menu comes up (prepare), never on the menu's.
#pragma once
#include <chrono>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <thread>

#include "kanji_reader.h"
#include "speaker.h"

class SpeechDispatcherSpeaker : public Speaker {
public:
    // The service's address (SPEECHD_ADDRESS, else the user's default socket) and how to start it there
    // when it is not running yet (SPEECHD_CMD, else speech-dispatcher) are read now. `log` must outlive
    // the speaker.
    // MeCab is looked for at `mecab` (tests hide it by pointing elsewhere). The retry and start periods are
    // measured on `now` (tests move their own clock on instead of waiting the periods out).
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    explicit SpeechDispatcherSpeaker(std::ostream& log = std::cerr, MecabPlace mecab = {},
                                     Clock now = std::chrono::steady_clock::now);
    // Gives a request still waiting a short time to reach the service (the chosen item's words when the
    // launcher ends), then hangs up; a wait for the service is cut short.
    ~SpeechDispatcherSpeaker() override;
    SpeechDispatcherSpeaker(const SpeechDispatcherSpeaker&) = delete;
    SpeechDispatcherSpeaker& operator=(const SpeechDispatcherSpeaker&) = delete;

    void say(const std::string& text) override;
    void silence() override;
    void prepare(const std::vector<std::string>& texts) override;

    // Waits until every request made so far has been handed to the service or dropped (tests, tools).
    void waitUntilIdle();

    // Connection attempts come at most this often.
    static constexpr std::chrono::seconds kRetryPeriod{1};
    // Connecting, and each answer, may take this long; then the service is taken for one that hangs.
    static constexpr std::chrono::seconds kAnswerWait{3};
    // The service is started at most this often, and its starter given this long.
    static constexpr std::chrono::seconds kStartPeriod{10};
    static constexpr std::chrono::seconds kStartWait{5};

private:
    struct Request;  // say a text or only cut off
    void post(Request request);

    struct Channel;  // what the speaker and its thread share
    std::shared_ptr<Channel> channel_;
    std::thread thread_;  // started by the first request
};
