#include "speech_dispatcher_speaker.h"

#include <libspeechd.h>

#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <optional>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

using Clock = std::chrono::steady_clock;

// How long the destructor lets a waiting request reach the service, and then the thread end.
constexpr std::chrono::seconds kGoodbyeWait{2};
constexpr std::chrono::milliseconds kEndWait{500};

// The library's messages may span lines; the log gets one.
std::string oneLine(const char* text) {
    std::string line = text ? text : "";
    for (char& c : line) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    while (!line.empty() && (line.back() == ' ' || line.back() == ':')) line.pop_back();
    return line;
}

// libspeechd forgets one message text each time it cannot connect (at most once a second here); the
// leak checker of the test builds is told to look away during that one call.
struct LibraryLeaksIgnored {
#if defined(__SANITIZE_ADDRESS__)
    LibraryLeaksIgnored() { __lsan_disable(); }
    ~LibraryLeaksIgnored() { __lsan_enable(); }
#endif
};

// libspeechd writes to its socket without sparing the process a SIGPIPE, which would end the launcher
// when the service goes away. The speaker's thread keeps SIGPIPE blocked, so such a write merely fails,
// and takes back the signal it caused.
sigset_t brokenPipe() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGPIPE);
    return set;
}

void takeBackBrokenPipeSignals() {
    const sigset_t set = brokenPipe();
    const timespec none{};
    while (sigtimedwait(&set, nullptr, &none) == SIGPIPE) {
    }
}

}  // namespace

struct SpeechDispatcherSpeaker::Request {
    bool speak = false;
    std::string text;
};

struct SpeechDispatcherSpeaker::Channel {
    explicit Channel(std::ostream& log) : log(&log) {}

    std::mutex mutex;
    std::condition_variable wake, idle, ended;
    std::optional<Request> pending;  // the latest request not yet taken by the thread
    bool busy = false;               // the thread is handing a request on ...
    Clock::time_point busySince;     // ... since then
    bool stopping = false;
    bool finished = false;        // the thread has ended
    std::ostream* log;            // null once the speaker is gone
    bool outageReported = false;  // this outage has had its line
    bool hangReported = false;    // this wait for an answer has had its line

    // Lines for the log, under the mutex: both the thread and the speaker report.
    void report(const std::string& what) {
        if (log) *log << "kel6: no speech: " << what << "; the menu goes on silently\n" << std::flush;
    }

    // --- the thread's own ---
    SPDConnection* connection = nullptr;
    std::optional<Clock::time_point> lastAttempt;

    void run();
    void deliver(const Request& request);
    bool connect();
    void hangUp();
    void reportOutage(const std::string& what);
};

SpeechDispatcherSpeaker::SpeechDispatcherSpeaker(std::ostream& log) : channel_(std::make_shared<Channel>(log)) {}

SpeechDispatcherSpeaker::~SpeechDispatcherSpeaker() {
    if (!thread_.joinable()) return;
    Channel& c = *channel_;
    std::unique_lock lock(c.mutex);
    c.idle.wait_for(lock, kGoodbyeWait, [&c] { return !c.pending && !c.busy; });
    c.stopping = true;
    c.pending.reset();
    c.log = nullptr;
    c.wake.notify_all();
    const bool ended = c.ended.wait_for(lock, kEndWait, [&c] { return c.finished; });
    lock.unlock();
    if (ended) {
        thread_.join();
    } else {
        thread_.detach();  // it holds its own share of the channel
    }
}

void SpeechDispatcherSpeaker::say(const std::string& text) { post({true, text}); }

void SpeechDispatcherSpeaker::silence() { post({false, {}}); }

void SpeechDispatcherSpeaker::waitUntilIdle() {
    Channel& c = *channel_;
    std::unique_lock lock(c.mutex);
    c.idle.wait(lock, [&c] { return !c.pending && !c.busy; });
}

void SpeechDispatcherSpeaker::post(Request request) {
    Channel& c = *channel_;
    {
        std::lock_guard lock(c.mutex);
        c.pending = std::move(request);
        if (c.busy && !c.hangReported && Clock::now() - c.busySince >= kAnswerWait) {
            c.hangReported = true;
            c.report("the speech service does not answer");
        }
        if (!thread_.joinable()) {
            // Blocked from its first instruction on: the new thread inherits the mask.
            sigset_t pipe = brokenPipe(), previous;
            pthread_sigmask(SIG_BLOCK, &pipe, &previous);
            thread_ = std::thread([channel = channel_] { channel->run(); });
            pthread_sigmask(SIG_SETMASK, &previous, nullptr);
        }
    }
    c.wake.notify_one();
}

void SpeechDispatcherSpeaker::Channel::run() {
    for (;;) {
        Request request;
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [this] { return stopping || pending; });
            if (stopping) break;
            request = std::move(*pending);
            pending.reset();
            busy = true;
            busySince = Clock::now();
        }
        deliver(request);
        {
            std::lock_guard lock(mutex);
            busy = false;
            hangReported = false;
        }
        idle.notify_all();
    }
    hangUp();
    std::lock_guard lock(mutex);
    finished = true;
    ended.notify_all();
}

void SpeechDispatcherSpeaker::Channel::deliver(const Request& request) {
    // One new try when the connection turns out to be gone (the service was restarted, say).
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!connection) {
            {
                std::lock_guard lock(mutex);
                if (stopping) return;  // no new connection (nor a service started) on the way out
            }
            if (!connect()) return;
        }
        const bool delivered = spd_cancel(connection) != -1 &&
                               (!request.speak || spd_say(connection, SPD_TEXT, request.text.c_str()) != -1);
        if (delivered) return;
        takeBackBrokenPipeSignals();
        hangUp();
        reportOutage("the connection to the speech service was lost");
    }
}

bool SpeechDispatcherSpeaker::Channel::connect() {
    const auto now = Clock::now();
    if (lastAttempt && now - *lastAttempt < kRetryPeriod) return false;
    lastAttempt = now;
    char* error = nullptr;
    {
        LibraryLeaksIgnored ignored;
        // Single mode: no thread of the library's own; SSIP is a plain request and reply. Autospawn starts
        // the user's service when it is not running, as screen readers do.
        connection = spd_open2("kel6", "menu", nullptr, SPD_MODE_SINGLE, nullptr, 1, &error);
    }
    takeBackBrokenPipeSignals();
    if (!connection) reportOutage(error ? oneLine(error) : "the speech service cannot be reached");
    std::free(error);
    if (!connection) return false;
    std::lock_guard lock(mutex);
    outageReported = false;
    return true;
}

void SpeechDispatcherSpeaker::Channel::hangUp() {
    if (connection) spd_close(connection);
    connection = nullptr;
}

void SpeechDispatcherSpeaker::Channel::reportOutage(const std::string& what) {
    std::lock_guard lock(mutex);
    if (outageReported) return;
    outageReported = true;
    report(what);
}
