#include "deadline_socket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

using Status = DeadlineSocket::Status;

DeadlineSocket::Status DeadlineSocket::connectUnix(const std::string& path, bool abstract, Clock::time_point deadline) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const size_t offset = abstract ? 1 : 0;  // an abstract name starts with a zero byte
    if (path.empty() || path.size() + offset >= sizeof address.sun_path) {
        return fail("unusable socket path \"" + path + "\"", 0);
    }
    std::memcpy(address.sun_path + offset, path.data(), path.size());
    const unsigned length =
        static_cast<unsigned>(offsetof(sockaddr_un, sun_path) + offset + path.size() + (abstract ? 0 : 1));
    return connectTo(&address, length, AF_UNIX, deadline);
}

DeadlineSocket::Status DeadlineSocket::connectTcp(const std::string& host, uint16_t port, Clock::time_point deadline) {
    const std::string numeric = host == "localhost" ? "127.0.0.1" : host;
    sockaddr_in v4{};
    v4.sin_family = AF_INET;
    v4.sin_port = htons(port);
    if (::inet_pton(AF_INET, numeric.c_str(), &v4.sin_addr) == 1) return connectTo(&v4, sizeof v4, AF_INET, deadline);
    sockaddr_in6 v6{};
    v6.sin6_family = AF_INET6;
    v6.sin6_port = htons(port);
    if (::inet_pton(AF_INET6, numeric.c_str(), &v6.sin6_addr) == 1) {
        return connectTo(&v6, sizeof v6, AF_INET6, deadline);
    }
    return fail("\"" + host + "\" is no numeric address nor localhost", 0);
}

DeadlineSocket::Status DeadlineSocket::connectTo(const void* address, unsigned length, int family,
                                                 Clock::time_point deadline) {
    close();
    fd_ = ::socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd_ < 0) return fail("no socket", errno);
    if (::connect(fd_, static_cast<const sockaddr*>(address), length) == 0) return Status::Ok;
    // A Unix socket whose queue is full answers EAGAIN; a TCP one EINPROGRESS: both finish later.
    if (errno != EINPROGRESS && errno != EAGAIN) return fail("cannot connect", errno);
    if (errno == EAGAIN) {
        // A full queue of a Unix socket does not complete by itself: try again until the deadline.
        for (;;) {
            pollfd stop{stop_ ? stop_->fd() : -1, POLLIN, 0};
            if (::poll(&stop, 1, 50) == 1) return Status::Stopped;
            if (::connect(fd_, static_cast<const sockaddr*>(address), length) == 0) return Status::Ok;
            if (errno != EAGAIN) return fail("cannot connect", errno);
            if (Clock::now() >= deadline) return fail("the connection was not taken in time", ETIMEDOUT);
        }
    }
    const Status waited = waitFor(POLLOUT, deadline);
    if (waited != Status::Ok) {
        if (waited == Status::TimedOut) error_ = "the connection was not taken in time";
        return waited == Status::Closed ? fail("cannot connect", ECONNREFUSED) : waited;
    }
    int error = 0;
    socklen_t size = sizeof error;
    if (::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &size) != 0) error = errno;
    return error ? fail("cannot connect", error) : Status::Ok;
}

DeadlineSocket::Status DeadlineSocket::sendAll(const void* data, size_t size, Clock::time_point deadline) {
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        if (fd_ < 0) return fail("not connected", ENOTCONN);
        const ssize_t n = ::send(fd_, bytes, size, MSG_NOSIGNAL);
        if (n > 0) {
            bytes += n;
            size -= static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EPIPE) return Status::Closed;
        if (n < 0 && errno != EAGAIN && errno != EINTR) return fail("cannot write", errno);
        const Status waited = waitFor(POLLOUT, deadline);
        if (waited != Status::Ok) return waited;
    }
    return Status::Ok;
}

DeadlineSocket::Status DeadlineSocket::receiveSome(char* buffer, size_t capacity, size_t& received,
                                                   Clock::time_point deadline) {
    received = 0;
    if (capacity == 0) return fail("no room to read into", 0);
    for (;;) {
        if (fd_ < 0) return fail("not connected", ENOTCONN);
        const ssize_t n = ::recv(fd_, buffer, capacity, 0);
        if (n > 0) {
            received = static_cast<size_t>(n);
            return Status::Ok;
        }
        if (n == 0) return Status::Closed;
        if (errno == ECONNRESET) return Status::Closed;
        if (errno != EAGAIN && errno != EINTR) return fail("cannot read", errno);
        const Status waited = waitFor(POLLIN, deadline);
        if (waited != Status::Ok) return waited;
    }
}

void DeadlineSocket::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

DeadlineSocket::Status DeadlineSocket::waitFor(short events, Clock::time_point deadline) {
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return Status::TimedOut;
        pollfd fds[2] = {{fd_, events, 0}, {stop_ ? stop_->fd() : -1, POLLIN, 0}};
        const int ready = ::poll(fds, 2, static_cast<int>(std::min<long long>(left + 1, 60'000)));
        if (ready < 0 && errno != EINTR) return fail("cannot wait", errno);
        if (ready <= 0) continue;
        if (fds[1].revents) return Status::Stopped;
        if (fds[0].revents & (events | POLLERR | POLLHUP)) {
            // A hang-up with nothing left to read ends a read; a write finds out by itself.
            if ((fds[0].revents & POLLHUP) && !(fds[0].revents & POLLIN) && events == POLLIN) return Status::Closed;
            return Status::Ok;
        }
        if (fds[0].revents & POLLNVAL) return fail("no socket", EBADF);
    }
}

DeadlineSocket::Status DeadlineSocket::fail(const std::string& what, int error) {
    error_ = error ? what + ": " + std::strerror(error) : what;
    return Status::Failed;
}

const char* describe(DeadlineSocket::Status status) {
    switch (status) {
        case Status::Ok: return "ok";
        case Status::TimedOut: return "no answer in time";
        case Status::Stopped: return "stopped";
        case Status::Closed: return "the service closed the connection";
        case Status::Failed: return "failed";
    }
    return "?";
}
