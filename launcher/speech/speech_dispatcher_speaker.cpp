#include "speech_dispatcher_speaker.h"

#include <libspeechd.h>
#include <sys/socket.h>

#include <csignal>
#include <cstdlib>
#include <ctime>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {
// How long the destructor lets a waiting request reach the service.
constexpr std::chrono::seconds kGoodbyeWait{2};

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

// libspeechd writes to its socket without asking the kernel to spare the process a SIGPIPE, which
// would end the launcher when the service goes away. The speaker's thread keeps SIGPIPE blocked, so
// the write merely fails, and takes back any such signal it caused.
void blockBrokenPipeSignals() {
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
}

void takeBackBrokenPipeSignals() {
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    const timespec none{};
    while (sigtimedwait(&pipe, nullptr, &none) == SIGPIPE) {
    }
}
}  // namespace

struct SpeechDispatcherSpeaker::Connection {
    explicit Connection(SPDConnection* c) : spd(c) {}
    ~Connection() { spd_close(spd); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    SPDConnection* spd;
};

SpeechDispatcherSpeaker::SpeechDispatcherSpeaker(std::ostream& log) : log_(log) {}

SpeechDispatcherSpeaker::~SpeechDispatcherSpeaker() {
    std::unique_lock lock(mutex_);
    if (!thread_.joinable()) return;
    idle_.wait_for(lock, kGoodbyeWait, [this] { return !pending_ && !busy_; });
    stopping_ = true;
    pending_.reset();
    // A service that takes a request and never answers would hold the thread for ever.
    if (connection_) ::shutdown(connection_->spd->socket, SHUT_RDWR);
    lock.unlock();
    wake_.notify_all();
    thread_.join();
}

void SpeechDispatcherSpeaker::say(const std::string& text) { post({true, text}); }

void SpeechDispatcherSpeaker::silence() { post({false, {}}); }

void SpeechDispatcherSpeaker::waitUntilIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !pending_ && !busy_; });
}

void SpeechDispatcherSpeaker::post(Request request) {
    {
        std::lock_guard lock(mutex_);
        pending_ = std::move(request);
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    }
    wake_.notify_one();
}

void SpeechDispatcherSpeaker::run() {
    blockBrokenPipeSignals();
    for (;;) {
        Request request;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || pending_; });
            if (stopping_) break;
            request = std::move(*pending_);
            pending_.reset();
            busy_ = true;
        }
        deliver(request);
        {
            std::lock_guard lock(mutex_);
            busy_ = false;
        }
        idle_.notify_all();
    }
    hangUp();
}

void SpeechDispatcherSpeaker::deliver(const Request& request) {
    // One new try when the connection turns out to be gone (the service was restarted, say).
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!connection_ && !connect()) return;
        SPDConnection* spd = connection_->spd;
        const bool delivered =
            spd_cancel(spd) != -1 && (!request.speak || spd_say(spd, SPD_TEXT, request.text.c_str()) != -1);
        if (delivered) return;
        takeBackBrokenPipeSignals();
        hangUp();
        {
            std::lock_guard lock(mutex_);
            if (stopping_) return;
        }
        report("the connection to the speech service was lost");
    }
}

bool SpeechDispatcherSpeaker::connect() {
    const auto now = std::chrono::steady_clock::now();
    if (lastAttempt_ && now - *lastAttempt_ < kRetryPeriod) return false;
    lastAttempt_ = now;
    char* error = nullptr;
    // Single mode: no thread of the library's own; SSIP is a plain request and reply. Autospawn starts the
    // user's service when it is not running, as screen readers do.
    SPDConnection* connection = nullptr;
    {
        LibraryLeaksIgnored ignored;
        connection = spd_open2("kel6", "menu", nullptr, SPD_MODE_SINGLE, nullptr, 1, &error);
    }
    takeBackBrokenPipeSignals();
    if (!connection) {
        report(error ? oneLine(error) : "the speech service cannot be reached");
        std::free(error);
        return false;
    }
    std::free(error);
    auto opened = std::make_unique<Connection>(connection);
    std::lock_guard lock(mutex_);
    if (stopping_) return false;  // the speaker is going away: the destructor could not cut this one
    connection_ = std::move(opened);
    outageReported_ = false;
    return true;
}

void SpeechDispatcherSpeaker::hangUp() {
    std::unique_ptr<Connection> closing;  // closed after the lock is given back
    std::lock_guard lock(mutex_);
    closing = std::move(connection_);
}

void SpeechDispatcherSpeaker::report(const std::string& what) {
    if (outageReported_) return;
    outageReported_ = true;
    log_ << "kel6: no speech: " << what << "; the menu goes on silently\n" << std::flush;
}
