// The socket every wait of which ends: a peer that takes the connection and never answers, one that never
// reads, one that closes, a queue that is full, nobody at all; and the stop signal from another thread.
#include "deadline_socket.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>

#include "temp_folder.h"

namespace {

using namespace std::chrono_literals;
using Status = DeadlineSocket::Status;
using Clock = DeadlineSocket::Clock;

// A Unix socket that listens (with `backlog`) and never accepts by itself.
struct Listener {
    Listener(const std::string& path, int backlog) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        EXPECT_EQ(::listen(fd, backlog), 0);
    }
    ~Listener() { ::close(fd); }
    int accept() const { return ::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC); }
    int fd = -1;
};

TEST(DeadlineSocket, APeerThatNeverAnswersOrNeverReadsEndsInTimeOut) {
    TempFolder dir;
    Listener listener(dir.file("s"), 4);
    DeadlineSocket socket;
    ASSERT_EQ(socket.connectUnix(dir.file("s"), false, Clock::now() + 5s), Status::Ok) << socket.error();
    const int peer = listener.accept();
    ASSERT_GE(peer, 0);
    char buffer[16];
    size_t received = 99;
    EXPECT_EQ(socket.receiveSome(buffer, sizeof buffer, received, Clock::now() + 100ms), Status::TimedOut);
    EXPECT_EQ(received, 0u);
    const std::string lot(16 << 20, 'x');  // far more than the socket's buffers hold
    EXPECT_EQ(socket.sendAll(lot, Clock::now() + 100ms), Status::TimedOut);
    ::close(peer);
}

TEST(DeadlineSocket, APeerThatClosesEndsReadsAndWritesWithoutASignal) {
    TempFolder dir;
    Listener listener(dir.file("s"), 4);
    DeadlineSocket socket;
    ASSERT_EQ(socket.connectUnix(dir.file("s"), false, Clock::now() + 5s), Status::Ok) << socket.error();
    const int peer = listener.accept();
    ASSERT_EQ(::write(peer, "ok", 2), 2);
    ::close(peer);
    char buffer[16];
    size_t received = 0;
    ASSERT_EQ(socket.receiveSome(buffer, sizeof buffer, received, Clock::now() + 5s), Status::Ok);
    EXPECT_EQ(std::string(buffer, received), "ok");
    EXPECT_EQ(socket.receiveSome(buffer, sizeof buffer, received, Clock::now() + 5s), Status::Closed);
    // Writing to the closed connection would raise SIGPIPE and end the test program.
    const Status sent = socket.sendAll(std::string(1 << 20, 'x'), Clock::now() + 5s);
    EXPECT_TRUE(sent == Status::Closed || sent == Status::Failed) << describe(sent);
}

TEST(DeadlineSocket, NobodyThereAndAFullQueueFailWithAReason) {
    TempFolder dir;
    DeadlineSocket socket;
    EXPECT_EQ(socket.connectUnix(dir.file("none"), false, Clock::now() + 5s), Status::Failed);
    EXPECT_NE(socket.error().find("No such file"), std::string::npos) << socket.error();

    Listener listener(dir.file("full"), 0);
    std::vector<std::unique_ptr<DeadlineSocket>> queued;
    Status status = Status::Ok;
    for (int k = 0; k < 64 && status == Status::Ok; ++k) {
        queued.push_back(std::make_unique<DeadlineSocket>());
        status = queued.back()->connectUnix(dir.file("full"), false, Clock::now() + 200ms);
    }
    EXPECT_EQ(status, Status::Failed) << "a listener that never accepts took 64 connections";
    EXPECT_NE(queued.back()->error().find("in time"), std::string::npos) << queued.back()->error();

    EXPECT_EQ(socket.connectTcp("speech.example", 6560, Clock::now() + 5s), Status::Failed);
    EXPECT_NE(socket.error().find("numeric"), std::string::npos) << socket.error();
}

TEST(DeadlineSocket, TheStopSignalEndsAWaitAtOnceAndForGood) {
    TempFolder dir;
    Listener listener(dir.file("s"), 4);
    StopSignal stop;
    DeadlineSocket socket(&stop);
    ASSERT_EQ(socket.connectUnix(dir.file("s"), false, Clock::now() + 5s), Status::Ok) << socket.error();
    std::thread raiser([&stop] {
        std::this_thread::sleep_for(50ms);
        stop.raise();
    });
    char buffer[16];
    size_t received = 0;
    // An hour's deadline: only the stop signal can end this wait.
    EXPECT_EQ(socket.receiveSome(buffer, sizeof buffer, received, Clock::now() + 1h), Status::Stopped);
    raiser.join();
    EXPECT_TRUE(stop.raised());
    EXPECT_EQ(socket.receiveSome(buffer, sizeof buffer, received, Clock::now() + 1h), Status::Stopped);
}

}  // namespace
