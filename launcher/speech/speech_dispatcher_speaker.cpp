#include "speech_dispatcher_speaker.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <vector>

#include "japanese_text.h"
#include "speech_address.h"
#include "speech_service_start.h"
#include "spoken_texts.h"
#include "ssip_session.h"
#include "stop_signal.h"

namespace {

// How long the destructor lets a waiting request reach the service.
constexpr std::chrono::seconds kGoodbyeWait{2};

std::string describe(const SsipOutcome& outcome) {
    using Kind = SsipOutcome::Kind;
    switch (outcome.kind) {
        case Kind::Unreachable: return "the speech service cannot be reached (" + outcome.detail + ")";
        case Kind::Hanging: return "the speech service does not answer (" + outcome.detail + ")";
        case Kind::Lost: return "the connection to the speech service was lost (" + outcome.detail + ")";
        case Kind::Garbage:
            return "the speech service answers with something that is not SSIP (" + outcome.detail + ")";
        case Kind::Refused: return "the speech service refused a request (" + outcome.detail + ")";
        default: return outcome.detail;
    }
}

}  // namespace

struct SpeechDispatcherSpeaker::Request {
    bool speak = false;
    std::string text;
};

struct SpeechDispatcherSpeaker::Channel {
    Channel(std::ostream& log, MecabPlace mecab, SpeechDispatcherSpeaker::Clock now)
        : log(&log),
          now(std::move(now)),
          session(stop, kAnswerWait),
          texts(std::move(mecab), [this](const std::string& why) { tell(why); }) {
        const SpeechEnvironment env = SpeechEnvironment::fromProcess();
        address = speechAddress(env, addressError);
        if (address) startCommand = speechSpawnCommand(*address, env);
    }

    std::mutex mutex;
    std::condition_variable wake, idle;
    std::optional<Request> pending;                        // the latest request not yet taken by the thread
    std::optional<std::vector<std::string>> pendingTexts;  // the latest menu's texts not yet prepared
    bool busy = false;                                     // the thread is handing a request on
    bool stopping = false;
    std::ostream* log;
    bool outageReported = false;  // this outage has had its line
    const SpeechDispatcherSpeaker::Clock now;

    StopSignal stop;  // ends the thread's waits at once

    // --- the thread's own ---
    std::optional<SpeechAddress> address;
    std::string addressError;
    std::vector<std::string> startCommand;
    SsipSession session;
    std::optional<std::chrono::steady_clock::time_point> lastAttempt, lastStart;
    SpokenTexts texts;

    void run();
    void deliver(const Request& request);
    bool connect();
    void reportOutage(const std::string& what);
    void tell(const std::string& what);
};

SpeechDispatcherSpeaker::SpeechDispatcherSpeaker(std::ostream& log, MecabPlace mecab, Clock now)
    : channel_(std::make_shared<Channel>(log, std::move(mecab), std::move(now))) {}

SpeechDispatcherSpeaker::~SpeechDispatcherSpeaker() {
    if (!thread_.joinable()) return;
    Channel& c = *channel_;
    {
        std::unique_lock lock(c.mutex);
        c.idle.wait_for(lock, kGoodbyeWait, [&c] { return !c.pending && !c.pendingTexts && !c.busy; });
        c.stopping = true;
        c.pending.reset();
        c.pendingTexts.reset();
    }
    c.stop.raise();
    c.wake.notify_all();
    thread_.join();
}

void SpeechDispatcherSpeaker::say(const std::string& text) { post({true, text}); }

void SpeechDispatcherSpeaker::silence() { post({false, {}}); }

void SpeechDispatcherSpeaker::waitUntilIdle() {
    Channel& c = *channel_;
    std::unique_lock lock(c.mutex);
    c.idle.wait(lock, [&c] { return !c.pending && !c.pendingTexts && !c.busy; });
}

void SpeechDispatcherSpeaker::prepare(const std::vector<std::string>& texts) {
    Channel& c = *channel_;
    {
        std::lock_guard lock(c.mutex);
        c.pendingTexts = texts;
        if (!thread_.joinable()) thread_ = std::thread([channel = channel_] { channel->run(); });
    }
    c.wake.notify_one();
}

void SpeechDispatcherSpeaker::post(Request request) {
    Channel& c = *channel_;
    {
        std::lock_guard lock(c.mutex);
        c.pending = std::move(request);
        if (!thread_.joinable()) thread_ = std::thread([channel = channel_] { channel->run(); });
    }
    c.wake.notify_one();
}

void SpeechDispatcherSpeaker::Channel::run() {
    for (;;) {
        std::optional<Request> request;
        std::optional<std::vector<std::string>> menuTexts;
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [this] { return stopping || pending || pendingTexts; });
            if (stopping) break;
            // A new menu's readings first: the request that follows is most likely one of its texts.
            if (pendingTexts) {
                menuTexts = std::move(pendingTexts);
                pendingTexts.reset();
            } else {
                request = std::move(pending);
                pending.reset();
            }
            busy = true;
        }
        if (menuTexts) texts.prepare(*menuTexts);
        if (request) deliver(*request);
        {
            std::lock_guard lock(mutex);
            busy = false;
        }
        idle.notify_all();
    }
    session.close();
}

void SpeechDispatcherSpeaker::Channel::deliver(const Request& request) {
    // One new try when the connection turns out to be gone (the service was restarted, say).
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!session.isOpen() && !connect()) return;
        SsipOutcome outcome = session.cancel();
        // Japanese is said in Japanese whatever the user's default language: the service is told before the text.
        if (outcome.ok() && request.speak && japanese_text::isJapanese(request.text)) {
            outcome = session.useLanguage("ja");
        }
        if (outcome.ok() && request.speak) outcome = session.speak(texts.spoken(request.text));
        if (outcome.ok()) {
            std::lock_guard lock(mutex);
            outageReported = false;  // the next failure is a new outage
            return;
        }
        if (outcome.kind == SsipOutcome::Kind::Stopped) return;
        if (outcome.kind == SsipOutcome::Kind::Refused) {
            // The service is there and answers: this one request is lost, the connection stays.
            reportOutage(describe(outcome));
            return;
        }
        session.close();
        reportOutage(describe(outcome));
        // A service that hangs or babbles is not asked again at once.
        if (outcome.kind != SsipOutcome::Kind::Lost) return;
    }
}

bool SpeechDispatcherSpeaker::Channel::connect() {
    const auto time = now();
    if (lastAttempt && time - *lastAttempt < kRetryPeriod) return false;
    lastAttempt = time;
    if (!address) {
        reportOutage(addressError);
        return false;
    }
    SsipOutcome outcome = session.open(*address);
    // Not running yet: started the way screen readers start it, then tried once more.
    const bool mayStart = !lastStart || time - *lastStart >= kStartPeriod;
    if (outcome.kind == SsipOutcome::Kind::Unreachable && !startCommand.empty() && mayStart) {
        lastStart = time;
        const std::string failed = runServiceStarter(startCommand, kStartWait, stop);
        outcome = session.open(*address);
        if (!outcome.ok() && !failed.empty()) outcome.detail += "; " + failed;
    }
    if (outcome.kind == SsipOutcome::Kind::Stopped) return false;
    if (!outcome.ok()) {
        session.close();
        reportOutage(describe(outcome));
        return false;
    }
    // A connection that opens is no proof yet that the service works (one that babbles may answer the first
    // lines): the outage ends only when a request is delivered.
    return true;
}

void SpeechDispatcherSpeaker::Channel::tell(const std::string& what) {
    std::lock_guard lock(mutex);
    if (log && !stopping) *log << "kel6: " << what << "\n" << std::flush;
}

void SpeechDispatcherSpeaker::Channel::reportOutage(const std::string& what) {
    std::lock_guard lock(mutex);
    if (outageReported || !log || stopping) return;
    outageReported = true;
    *log << "kel6: no speech: " << what << "; the menu goes on silently\n" << std::flush;
}
