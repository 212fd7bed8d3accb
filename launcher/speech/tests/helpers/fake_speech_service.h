// A stand-in for the speech service on a Unix socket of the test's own. It answers the line-based
// protocol (SSIP) as far as a client needs: every SET, SPEAK with the text lines after it, CANCEL and
// STOP, QUIT, and anything else with a plain OK; and it records what it was asked, in order. It can also
// misbehave the ways a broken or hostile service does (Behaviour).
#pragma once
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class FakeSpeechService {
public:
    // Listens at `socketPath` at once.
    explicit FakeSpeechService(std::string socketPath);
    ~FakeSpeechService();
    FakeSpeechService(const FakeSpeechService&) = delete;
    FakeSpeechService& operator=(const FakeSpeechService&) = delete;

    // The address for SPEECHD_ADDRESS.
    std::string address() const { return "unix_socket:" + path_; }

    // "SPEAK <text>" for every message, "CANCEL" for every cut-off (CANCEL or STOP), in the order they
    // came, over all connections.
    std::vector<std::string> record() const;
    // Every command line received, as sent (the client's name, priorities, ...).
    std::vector<std::string> commands() const;
    // Connections accepted so far.
    int connections() const;
    // Waits (5 s at most) until the record has at least `entries` entries; false if it never does.
    bool waitForRecord(size_t entries) const;

    enum class Behaviour {
        Answers,          // as a working service
        AnswersGarbage,   // every line answered with bytes that are no SSIP reply
        Floods,           // an endless stream on every connection, from the moment it is taken
        ClosesOnRequest,  // every connection closed at its first line
    };
    void behave(Behaviour behaviour);

    // While stalled the service takes what it is sent and answers nothing, as a service that hangs; the
    // answers held back go out when the stall ends.
    void stall(bool on);
    // Closes every connection, as a service that is restarted.
    void dropConnections();

private:
    void run();
    struct Client;
    void handleLine(Client& client, const std::string& line);

    std::string path_;
    int listener_ = -1;
    int wakeRead_ = -1, wakeWrite_ = -1;
    std::atomic<Behaviour> behaviour_{Behaviour::Answers};
    std::atomic<bool> stalled_{false}, dropRequested_{false}, stopping_{false};
    mutable std::mutex mutex_;
    std::vector<std::string> record_, commands_;
    int connections_ = 0;
    std::thread thread_;
};

// Points the client library at `address` for the speakers made from now on, and keeps it from starting a
// real service there in place of the one the test means.
void useSpeechServiceAt(const std::string& address);
