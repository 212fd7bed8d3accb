// The desktop's idle lock held off over D-Bus, on a session bus of the test's own with a stand-in for the
// desktop's service: the inhibition is taken when the launcher starts, given back on "stop", taken from
// GNOME's session manager where only that one is offered; without the service or without any bus the
// launcher says so once and its menu works, also with a bus that never answers or answers garbage. kel6 runs as a real
// process (the terminal menu, its choices written to its standard input).
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <optional>

#include <gtest/gtest.h>

#include "child_process.h"
#include "fake_speech_service.h"
#include "kel6_test_files.h"
#include "session_bus.h"
#include "wait_for.h"

namespace {

using namespace std::chrono_literals;

// A program started with this process's environment without what names a display, a bus or a key backend,
// with DBUS_SESSION_BUS_ADDRESS `busAddress`.
ChildProcess::Options onTheBus(const std::vector<std::string>& argv, const std::string& busAddress) {
    ChildProcess::Options options;
    options.argv = argv;
    options.unsetEnv = {"DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "KEL6_KEYS"};
    options.setEnv = {"DBUS_SESSION_BUS_ADDRESS=" + busAddress};
    return options;
}

std::vector<std::string> lines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// The stand-in service on the bus, serving `names`, writing its calls to `record`.
class FakeIdleService {
public:
    FakeIdleService(const std::string& busAddress, const std::vector<std::string>& names, const std::string& record)
        : record_(record), process_(onTheBus(serviceArguments(record, names), busAddress)) {}
    // Stops the service (SIGSTOP): the bus still works, and holds every call to it unanswered.
    void freeze() { process_.signal(SIGSTOP); }
    bool ready() const {
        return WaitFor([&] { return !lines(record_).empty(); }) && lines(record_).front() == "ready";
    }
    // The calls written down so far.
    std::vector<std::string> calls() const {
        std::vector<std::string> all = lines(record_);
        if (!all.empty()) all.erase(all.begin());
        return all;
    }

private:
    static std::vector<std::string> serviceArguments(const std::string& record, const std::vector<std::string>& names) {
        std::vector<std::string> argv = {KEL6_FAKE_IDLE_SERVICE, record};
        argv.insert(argv.end(), names.begin(), names.end());
        return argv;
    }

    std::string record_;
    ChildProcess process_;
};

const std::string kReason = "menu launcher for switch users: the screen stays on";

class Kel6IdleInhibition : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(bus.address().empty()) << "dbus-daemon cannot be started";
        writeSjisLines(
            dir.file("menu.ini"),
            {"[Kel6]", "Kel_Gc_Max=3", "[HM1.4]", "1_DVC=*run", "2_DVC=stop", "3_DVC=end", "[DVC]", "\\1=*run",
             std::string("\\2=exerunwait ") + KEL6_TEST_CHILD + " " + dir.file("ran"), "\\3=return"});
    }
    // Starts kel6 on the terminal with DBUS_SESSION_BUS_ADDRESS `address` and no X display.
    void start(const std::string& address) {
        ChildProcess::Options options = onTheBus({KEL6_TERMINAL, dir.file("menu.ini")}, address);
        options.outputFolder = dir.path();
        options.tag = "kel6";
        options.inputFromTest = true;
        kel6.emplace(options);
        ASSERT_TRUE(kel6->started());
    }
    // Answers the terminal menu with the item's number.
    void choose(int item) { ASSERT_TRUE(kel6->sendInput(std::to_string(item) + "\n")); }
    // The exit status once kel6 has ended (10 s at most), -1 otherwise.
    int exitStatus() { return kel6->waitForExit(10s); }
    // What kel6 wrote on stderr, and its lines that contain `text`.
    std::string errors() const { return kel6->errors(); }
    long errorLinesWith(const std::string& text) {
        std::vector<std::string> err = lines(kel6->errorsPath());
        return std::count_if(err.begin(), err.end(),
                             [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }

    TempFolder dir;
    PrivateSessionBus bus;
    std::optional<ChildProcess> kel6;
};

TEST_F(Kel6IdleInhibition, HeldFromTheStartThroughEveryCycleAndGivenBackOnStop) {
    FakeIdleService service(bus.address(), {"freedesktop"}, dir.file("calls"));
    ASSERT_TRUE(service.ready());
    start(bus.address());
    ASSERT_TRUE(WaitFor([&] { return !service.calls().empty(); })) << "no inhibition while the menu is shown";
    EXPECT_EQ(service.calls(), std::vector<std::string>{"Inhibit kel6 " + kReason});

    choose(1);  // a block runs; the next cycle takes no second inhibition
    ASSERT_TRUE(waitForFile(dir.file("ran")));
    choose(2);  // stop
    EXPECT_EQ(exitStatus(), 0);
    WaitFor([&] { return service.calls().size() >= 2; });
    EXPECT_EQ(service.calls(), (std::vector<std::string>{"Inhibit kel6 " + kReason, "UnInhibit 4201"}));
    EXPECT_EQ(errorLinesWith("idle"), 0);
}

TEST_F(Kel6IdleInhibition, WhereOnlyGnomesSessionManagerIsOfferedItIsAskedWithTheIdleFlag) {
    FakeIdleService service(bus.address(), {"gnome"}, dir.file("calls"));
    ASSERT_TRUE(service.ready());
    start(bus.address());
    ASSERT_TRUE(WaitFor([&] { return !service.calls().empty(); })) << "no inhibition while the menu is shown";
    choose(2);
    EXPECT_EQ(exitStatus(), 0);
    // The service writes down a call after answering it: the record may lag behind the launcher's end.
    WaitFor([&] { return service.calls().size() >= 2; });
    EXPECT_EQ(service.calls(), (std::vector<std::string>{"Inhibit kel6 0 8 " + kReason, "Uninhibit 77"}));
}

TEST_F(Kel6IdleInhibition, WithBothServicesTheFreedesktopOneIsUsedAlone) {
    FakeIdleService service(bus.address(), {"freedesktop", "gnome"}, dir.file("calls"));
    ASSERT_TRUE(service.ready());
    start(bus.address());
    ASSERT_TRUE(WaitFor([&] { return !service.calls().empty(); })) << "no inhibition while the menu is shown";
    choose(2);
    EXPECT_EQ(exitStatus(), 0);
    WaitFor([&] { return service.calls().size() >= 2; });
    EXPECT_EQ(service.calls(), (std::vector<std::string>{"Inhibit kel6 " + kReason, "UnInhibit 4201"}));
}

// "end" leaves at once; the inhibition ends with the process (the desktop's service sees it go).
TEST_F(Kel6IdleInhibition, EndLeavesWithoutGivingItBack) {
    FakeIdleService service(bus.address(), {"freedesktop"}, dir.file("calls"));
    ASSERT_TRUE(service.ready());
    start(bus.address());
    // The inhibition is taken beside the menu: "end" is chosen once it is held, or the launcher could leave first.
    ASSERT_TRUE(WaitFor([&] { return !service.calls().empty(); })) << "no inhibition while the menu is shown";
    choose(3);
    EXPECT_EQ(exitStatus(), 0);
    EXPECT_EQ(service.calls(), std::vector<std::string>{"Inhibit kel6 " + kReason});
}

// A service that takes the call and never answers holds only the inhibition's thread: the menu works, and the
// line comes when the call's time is up.
TEST_F(Kel6IdleInhibition, AServiceThatNeverAnswersCostsOneLine) {
    FakeIdleService service(bus.address(), {"freedesktop"}, dir.file("calls"));
    ASSERT_TRUE(service.ready());
    service.freeze();
    start(bus.address());
    choose(1);
    ASSERT_TRUE(waitForFile(dir.file("ran"))) << "the menu's block did not run";
    EXPECT_TRUE(WaitFor([&] { return errorLinesWith("does not answer") == 1; })) << errors();
    choose(2);
    EXPECT_EQ(exitStatus(), 0);
    EXPECT_EQ(errorLinesWith("idle"), 1) << errors();
}

struct MissingCase {
    const char* why;
    bool busThere;        // false: the address names no bus
    const char* message;  // the one line on stderr
};

void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.why; }

class Kel6IdleInhibitionMissing : public Kel6IdleInhibition, public testing::WithParamInterface<MissingCase> {};

TEST_P(Kel6IdleInhibitionMissing, OneLineAndTheMenuWorks) {
    start(GetParam().busThere ? bus.address() : "unix:path=" + dir.file("no-bus-here"));
    choose(1);
    ASSERT_TRUE(waitForFile(dir.file("ran"))) << "the menu's block did not run";
    choose(2);
    EXPECT_EQ(exitStatus(), 0);
    EXPECT_EQ(errorLinesWith(GetParam().message), 1);
    EXPECT_EQ(errorLinesWith("idle"), 1);
}

// A bus that takes the connection and never answers (a dbus-daemon stopped with SIGSTOP), or one that
// answers with bytes that are no D-Bus, or floods: the menu comes up and works, and stderr has one line.
enum class BrokenBus { Frozen, Garbage, Flood };

std::string brokenBusName(const testing::TestParamInfo<BrokenBus>& info) {
    static const char* const kNames[] = {"frozen", "garbage", "flood"};
    return kNames[static_cast<int>(info.param)];
}

class Kel6IdleInhibitionBrokenBus : public Kel6IdleInhibition, public testing::WithParamInterface<BrokenBus> {};

TEST_P(Kel6IdleInhibitionBrokenBus, OneLineAndTheMenuWorks) {
    std::optional<FakeSpeechService> babbler;  // any line-reading socket that misbehaves will do
    std::string address = bus.address();
    if (GetParam() == BrokenBus::Frozen) {
        bus.freeze();
    } else {
        babbler.emplace(dir.file("babbling-bus"));
        babbler->behave(GetParam() == BrokenBus::Garbage ? FakeSpeechService::Behaviour::AnswersGarbage
                                                         : FakeSpeechService::Behaviour::Floods);
        address = "unix:path=" + dir.file("babbling-bus");
    }
    start(address);
    choose(1);
    ASSERT_TRUE(waitForFile(dir.file("ran"))) << "the menu's block did not run";
    // The line comes when the bus's time is up, while the menu goes on.
    EXPECT_TRUE(WaitFor([&] { return errorLinesWith("idle") == 1; })) << errors();
    choose(2);
    EXPECT_EQ(exitStatus(), 0);
    EXPECT_EQ(errorLinesWith("idle"), 1) << errors();
    // The launcher kept its own libraries off the bus, but the program it started got the user's address.
    const std::vector<std::string> child = lines(dir.file("ran"));
    EXPECT_NE(std::find(child.begin(), child.end(), "bus " + address), child.end()) << readBytes(dir.file("ran"));
    bus.resume();
}

INSTANTIATE_TEST_SUITE_P(Kel6, Kel6IdleInhibitionBrokenBus,
                         testing::Values(BrokenBus::Frozen, BrokenBus::Garbage, BrokenBus::Flood), brokenBusName);

INSTANTIATE_TEST_SUITE_P(Kel6, Kel6IdleInhibitionMissing,
                         testing::Values(MissingCase{"a bus without the service", true,
                                                     "the desktop offers no idle inhibition"},
                                         MissingCase{"no bus", false, "no D-Bus session bus"}));

}  // namespace
