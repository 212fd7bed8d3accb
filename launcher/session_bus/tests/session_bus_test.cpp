// The session bus client: messages written and read back, refused as soon as they cannot be messages;
// addresses as users set them; and a real dbus-daemon of the test's own, working, stopped with SIGSTOP,
// and stand-ins that answer garbage or flood, each ending in its own outcome within the step limits.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>

#include "bus_address.h"
#include "dbus_message.h"
#include "fake_speech_service.h"
#include "session_bus.h"
#include "session_bus_client.h"
#include "stop_signal.h"
#include "kel6_test_files.h"

namespace {

using namespace std::chrono_literals;
using State = DbusMessageReader::State;

const DbusMethodCall kInhibit{"org.freedesktop.ScreenSaver",
                              "/org/freedesktop/ScreenSaver",
                              "org.freedesktop.ScreenSaver",
                              "Inhibit",
                              {{'s', "kel6", 0}, {'u', {}, 4201}}};

TEST(DbusMessage, AWrittenCallReadsBackInAnyPieces) {
    const std::string bytes = marshalMethodCall(kInhibit, 9);
    EXPECT_EQ(bytes.size() % 8, 0u);  // "kel6" and the number end on a boundary here
    for (size_t piece = 1; piece <= bytes.size(); ++piece) {
        DbusMessageReader reader;
        size_t taken = 0;
        while (taken < bytes.size() && reader.state() == State::Incomplete) {
            taken += reader.feed(bytes.data() + taken, std::min(piece, bytes.size() - taken));
        }
        ASSERT_EQ(reader.state(), State::Complete) << "pieces of " << piece << ": " << reader.fault();
        EXPECT_EQ(taken, bytes.size());
        EXPECT_EQ(reader.message().type, DbusMessage::MethodCall);
        EXPECT_EQ(reader.message().serial, 9u);
        EXPECT_EQ(reader.message().signature, "su");
        EXPECT_EQ(reader.message().firstString(), "kel6");
    }
}

// Bytes that cannot be a message are refused from their first sixteen bytes or their fields.
TEST(DbusMessage, BytesThatAreNoMessageAreRefused) {
    const std::string good = marshalMethodCall(kInhibit, 9);
    auto with = [&](size_t at, char value) {
        std::string bytes = good;
        bytes[at] = value;
        return bytes;
    };
    const std::pair<const char*, std::string> cases[] = {
        {"a picture", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR" + std::string(64, 'x')},
        {"no byte-order mark", with(0, 'x')},
        {"message type 0", with(1, 0)},
        {"protocol version 2", with(3, 2)},
        {"a body of 4 GB", good.substr(0, 4) + "\xff\xff\xff\xff" + good.substr(8)},
        {"fields longer than the message's end", good.substr(0, 12) + "\xf0\x00\x00\x00" + good.substr(16)},
        {"a field of an unknown type", with(17, 1).replace(18, 1, "v")},
        {"padding that is not zero", with(54, 'x')},  // after the path, before the next field
    };
    for (const auto& [name, bytes] : cases) {
        DbusMessageReader reader;
        reader.feed(bytes.data(), bytes.size());
        EXPECT_NE(reader.state(), State::Complete) << name;
    }
    // A flood: refused within its header, however much follows.
    const std::string flood(8 << 20, 'x');
    DbusMessageReader reader;
    EXPECT_EQ(reader.feed(flood.data(), flood.size()), 16u);
    EXPECT_EQ(reader.state(), State::Garbage);
}

TEST(BusAddress, TheFirstUnixSocketOfTheList) {
    struct Case {
        const char* setting;
        const char* path;  // null: none
        bool abstract;
    };
    const Case cases[] = {
        {"unix:path=/run/user/1000/bus", "/run/user/1000/bus", false},
        {"unix:abstract=/tmp/dbus-AbC,guid=0123", "/tmp/dbus-AbC", true},
        {"tcp:host=localhost,port=1;unix:path=/tmp/b%2c%3bc", "/tmp/b,;c", false},
        {"unix:guid=1,path=/x", "/x", false},
        {"tcp:host=localhost,port=1", nullptr, false},
        {"unix:path=", nullptr, false},
        {"unix:path=/bad%2", nullptr, false},
        {"disabled:", nullptr, false},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto address = sessionBusAddress(c.setting, nullptr, error);
        if (c.path) {
            ASSERT_TRUE(address) << c.setting << ": " << error;
            EXPECT_EQ(address->path, c.path) << c.setting;
            EXPECT_EQ(address->abstract, c.abstract) << c.setting;
        } else {
            EXPECT_FALSE(address) << c.setting;
            EXPECT_FALSE(error.empty()) << c.setting;
        }
    }
    TempFolder dir;
    std::string error;
    EXPECT_FALSE(sessionBusAddress(nullptr, dir.path().c_str(), error));  // no "bus" socket there
}

class SessionBusClientTest : public testing::Test {
protected:
    BusAddress at(const std::string& setting) {
        std::string error;
        auto address = sessionBusAddress(setting.c_str(), nullptr, error);
        EXPECT_TRUE(address) << error;
        return address.value_or(BusAddress{});
    }
    TempFolder dir;
    StopSignal stop;
};

TEST_F(SessionBusClientTest, AWorkingBusAnswersAndAMissingServiceIsAnError) {
    PrivateSessionBus bus;
    ASSERT_FALSE(bus.address().empty());
    SessionBusClient client(stop, 5s);
    ASSERT_TRUE(client.connect(at(bus.address())).ok());
    DbusMessage reply;
    const BusOutcome id =
        client.call({"org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "GetId", {}}, reply);
    ASSERT_TRUE(id.ok()) << id.detail;
    EXPECT_EQ(reply.firstString().value_or("").size(), 32u);
    const BusOutcome missing = client.call(kInhibit, reply);
    EXPECT_EQ(missing.kind, BusOutcome::Kind::Error);
    EXPECT_NE(missing.detail.find("ServiceUnknown"), std::string::npos) << missing.detail;
    EXPECT_TRUE(client.isOpen());
}

TEST_F(SessionBusClientTest, AStoppedBusHangsAtSigningInAndTheStopSignalEndsTheWait) {
    PrivateSessionBus bus;
    ASSERT_FALSE(bus.address().empty());
    bus.freeze();
    SessionBusClient client(stop, 300ms);
    const BusOutcome outcome = client.connect(at(bus.address()));
    EXPECT_EQ(outcome.kind, BusOutcome::Kind::Hanging) << outcome.detail;
    EXPECT_FALSE(client.isOpen());

    SessionBusClient patient(stop, 1h);  // only the stop signal can end its wait
    std::thread raiser([this] {
        std::this_thread::sleep_for(100ms);
        stop.raise();
    });
    EXPECT_EQ(patient.connect(at(bus.address())).kind, BusOutcome::Kind::Stopped);
    raiser.join();
    bus.resume();
}

TEST_F(SessionBusClientTest, GarbageAFloodAndAClosedConnectionEachSaySo) {
    struct Case {
        FakeSpeechService::Behaviour behaviour;
        BusOutcome::Kind kind;
    };
    for (const Case& c : {Case{FakeSpeechService::Behaviour::AnswersGarbage, BusOutcome::Kind::Garbage},
                          Case{FakeSpeechService::Behaviour::Floods, BusOutcome::Kind::Garbage},
                          Case{FakeSpeechService::Behaviour::ClosesOnRequest, BusOutcome::Kind::Lost}}) {
        FakeSpeechService babbler(dir.file("bus"));
        babbler.behave(c.behaviour);
        SessionBusClient client(stop, 5s);
        const BusOutcome outcome = client.connect(at("unix:path=" + dir.file("bus")));
        EXPECT_EQ(outcome.kind, c.kind) << outcome.detail;
        EXPECT_FALSE(client.isOpen());
    }
    SessionBusClient client(stop, 5s);
    EXPECT_EQ(client.connect(at("unix:path=" + dir.file("nobody"))).kind, BusOutcome::Kind::Unreachable);
}

}  // namespace
