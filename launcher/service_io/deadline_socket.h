// A stream socket to a local service where every step has a deadline: connecting, writing all of a
// request, reading what has come. Each wait also ends at once when the worker's StopSignal is raised,
// so a service that accepts and never answers, or a peer that never reads, holds nobody for good.
// The socket is non-blocking and never raises SIGPIPE.
#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

#include "stop_signal.h"

class DeadlineSocket {
public:
    using Clock = std::chrono::steady_clock;

    enum class Status {
        Ok,
        TimedOut,  // the deadline passed first
        Stopped,   // the stop signal was raised
        Closed,    // the peer closed the connection
        Failed,    // an error; error() tells which
    };

    // `stop` (may be null) must outlive the socket.
    explicit DeadlineSocket(const StopSignal* stop = nullptr) : stop_(stop) {}
    ~DeadlineSocket() { close(); }
    DeadlineSocket(const DeadlineSocket&) = delete;
    DeadlineSocket& operator=(const DeadlineSocket&) = delete;

    // A Unix socket at `path`; `abstract` names one in the abstract namespace (no file).
    Status connectUnix(const std::string& path, bool abstract, Clock::time_point deadline);
    // A TCP socket to a numeric IPv4 or IPv6 address, or "localhost" (no name lookup, which could
    // hold the worker beyond any deadline).
    Status connectTcp(const std::string& host, uint16_t port, Clock::time_point deadline);

    Status sendAll(const void* data, size_t size, Clock::time_point deadline);
    Status sendAll(const std::string& data, Clock::time_point deadline) {
        return sendAll(data.data(), data.size(), deadline);
    }
    // Reads at least one and at most `capacity` bytes into `buffer`; `received` tells how many.
    Status receiveSome(char* buffer, size_t capacity, size_t& received, Clock::time_point deadline);

    bool isOpen() const { return fd_ >= 0; }
    void close();
    // What went wrong at the last step that did not succeed, for the log.
    const std::string& error() const { return error_; }

private:
    Status connectTo(const void* address, unsigned length, int family, Clock::time_point deadline);
    // Waits until the socket is ready for `events` (poll flags).
    Status waitFor(short events, Clock::time_point deadline);
    Status fail(const std::string& what, int error);

    const StopSignal* stop_;
    int fd_ = -1;
    std::string error_;
};

// One word for a status, for log lines.
const char* describe(DeadlineSocket::Status status);
