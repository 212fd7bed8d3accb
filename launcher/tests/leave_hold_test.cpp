// Leaving a waited-for program with the switch: when a hold counts (a table of presses against a clock of the
// test's own), the LeaveHold key, and real programs ended through the platform by SDL's virtual joystick.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <thread>

#include "kel6_test_files.h"
#include "leave_by_hold.h"
#include "leave_hold.h"
#include "linux_platform.h"
#include "menu_definition.h"
#include "program_start.h"
#include "screen_fixture.h"
#include "wait_for.h"
#include "waited_script.h"

namespace {

using Switch = LeaveHold::Switch;

struct Event {
    enum Kind { Press, Release } kind;
    Switch on;
    int64_t atMs;
};

struct HoldCase {
    const char* what;
    bool joystickAtStart, pointerAtStart;
    std::vector<Event> events;
    int64_t askedAtMs;
    int64_t expectedLeftMs;  // -1: no press that counts is held
};

TEST(Kel6LeaveHold, AHoldCountsOnlyWhenBegunWhileTheProgramRunsAndHeldTheWholeTime) {
    constexpr int64_t kHold = 5000;
    const auto J = Switch::Joystick, P = Switch::Pointer;
    const auto Press = Event::Press, Release = Event::Release;
    const HoldCase cases[] = {
        {"nothing pressed", false, false, {}, 9000, -1},
        {"held the hold time", false, false, {{Press, J, 1000}}, 6000, 0},
        {"held a moment less", false, false, {{Press, J, 1000}}, 5999, 1},
        {"let go before the time", false, false, {{Press, J, 1000}, {Release, J, 5000}}, 9000, -1},
        {"a new press starts again", false, false, {{Press, J, 0}, {Release, J, 4000}, {Press, J, 4500}}, 9000, 500},
        {"a second press reading while held is the same press",
         false,
         false,
         {{Press, P, 0}, {Press, P, 3000}},
         5000,
         0},
        {"held from the start never counts", true, false, {}, 60000, -1},
        {"held from the start, let go, pressed again", true, false, {{Release, J, 7000}, {Press, J, 8000}}, 13000, 0},
        {"the pointer held from the start does not count either", false, true, {{Press, P, 100}}, 60000, -1},
        {"one switch held from the start, the other pressed", true, false, {{Press, P, 100}}, 5100, 0},
        {"the earlier of two holds", false, false, {{Press, P, 1000}, {Press, J, 3000}}, 4000, 2000},
        {"letting go of one leaves the other's hold",
         false,
         false,
         {{Press, P, 1000}, {Press, J, 3000}, {Release, P, 4000}},
         4000,
         4000},
        {"a release without a press", false, false, {{Release, J, 10}}, 9000, -1},
    };
    for (const HoldCase& c : cases) {
        LeaveHold hold(kHold);
        hold.atStart(J, c.joystickAtStart);
        hold.atStart(P, c.pointerAtStart);
        for (const Event& e : c.events) {
            if (e.kind == Press) {
                hold.pressed(e.on, e.atMs);
            } else {
                hold.released(e.on);
            }
        }
        EXPECT_EQ(hold.msLeft(c.askedAtMs), c.expectedLeftMs) << c.what;
        EXPECT_EQ(hold.heldLongEnough(c.askedAtMs), c.expectedLeftMs == 0) << c.what;
    }
}

TEST(Kel6LeaveHold, TheKeyIsReadInMillisecondsAndNeverWritten) {
    struct KeyCase {
        const char* line;  // "" : no LeaveHold line
        int32_t expected;
    };
    const KeyCase cases[] = {{"", 0}, {"LeaveHold=5000", 5000}, {"LeaveHold=0", 0}, {"LeaveHold=-3", 0}};
    for (const KeyCase& c : cases) {
        TempFolder dir;
        const std::string path = dir.file("menu.ini");
        std::vector<std::string> lines = {"[Kel6]", "Interval1=2000"};
        if (*c.line) lines.push_back(c.line);
        writeSjisLines(path, lines);
        MenuDefinition menu;
        menu.P_File = path;
        menu.INI_Load();
        EXPECT_EQ(menu.Kel_LeaveHold, c.expected) << c.line;
        menu.INI_Save();
        const std::vector<std::string> saved = readSjisLines(path);
        EXPECT_EQ(std::count(saved.begin(), saved.end(), std::string(c.line)), *c.line ? 1 : 0) << c.line;
    }
}

// Programs started through the launcher's platform while the test holds the virtual joystick. No X display: only
// the joystick is watched.
class Kel6LeaveByJoystick : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* display = std::getenv("DISPLAY")) savedDisplay_ = display;
        ::unsetenv("DISPLAY");
        ASSERT_TRUE(joystick_.attached()) << SDL_GetError();
    }
    void TearDown() override {
        joystick_.hold({});
        if (!savedDisplay_.empty()) ::setenv("DISPLAY", savedDisplay_.c_str(), 1);
    }

    // The shell script run as "exerunwait" runs it, with the hold time given.
    std::unique_ptr<WaitedScript> run(int32_t holdMs, const std::string& script) {
        platform_.setLeaveHold(holdMs);
        return std::make_unique<WaitedScript>(platform_, pidFile(), script);
    }
    std::string pidFile() const { return dir_.file("pid"); }

    TempFolder dir_;
    VirtualJoystick joystick_;
    LinuxPlatform platform_{KeyBackend::XTest};
    std::string savedDisplay_;
};

TEST_F(Kel6LeaveByJoystick, HoldingButton1EndsTheProgramAndTheWaitReturns) {
    auto program = run(300, "exec sleep 60");
    expectEndedByHold(*program, 300, [this] { joystick_.hold({1}); });
}

TEST_F(Kel6LeaveByJoystick, TheButtonThatChoseTheProgramMustBeLetGoFirst) {
    joystick_.hold({1});  // still down from choosing the item
    auto program = run(200, "exec sleep 60");
    const pid_t pid = program->pid();
    ASSERT_GT(pid, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(800));  // four hold times and more
    EXPECT_EQ(::kill(pid, 0), 0) << "ended by the press that chose it";
    // Let go long enough for the wait's poll to see it, then pressed anew (again, should a busy machine have
    // kept the poll from seeing the gap).
    bool ended = false;
    for (int attempt = 0; attempt < 5 && !ended; ++attempt) {
        joystick_.hold({});
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        joystick_.hold({1});
        ended = program->returned(std::chrono::seconds(3));
    }
    ASSERT_TRUE(ended);
    EXPECT_TRUE(goneAndReaped(pid));
}

TEST_F(Kel6LeaveByJoystick, OtherButtonsDoNotCount) {
    auto program = run(200, "sleep 1; echo $? > " + dir_.file("ended"));
    ASSERT_GT(program->pid(), 0);
    joystick_.hold({2, 3, 4});
    ASSERT_TRUE(program->returned());
    EXPECT_TRUE(fileExists(dir_.file("ended")));  // it ran to its end
}

TEST_F(Kel6LeaveByJoystick, WithoutTheKeyAHoldDoesNothing) {
    auto program = run(0, "sleep 1; echo $? > " + dir_.file("ended"));
    ASSERT_GT(program->pid(), 0);
    joystick_.hold({1});
    ASSERT_TRUE(program->returned());
    EXPECT_TRUE(fileExists(dir_.file("ended")));
}

// The wait itself, on a program started as "exerunwait" starts it: how the program ended.
TEST_F(Kel6LeaveByJoystick, AProgramThatIgnoresTheRequestIsKilledAfterTheGraceTime) {
    struct EndCase {
        const char* before;  // what the shell does before it writes its pid
        const char* after;
        int signal;
    };
    const EndCase cases[] = {
        {"", "exec sleep 60", SIGTERM},
        {"trap '' TERM; ", "while :; do sleep 0.1; done", SIGKILL},
    };
    for (const EndCase& c : cases) {
        ::unlink(pidFile().c_str());
        std::ostringstream said;
        leave_by_hold::Switches switches(said);
        pid_t pid = -1;
        const std::string script = std::string(c.before) + "echo $$ > " + pidFile() + "; " + c.after;
        ASSERT_TRUE(EXErun::StartInProgramFolder("sh", "-c \"" + script + "\"", &pid).ok());
        ASSERT_TRUE(WaitFor([&] {
            return fileExists(pidFile()) && readBytes(pidFile()) == std::to_string(pid) + "\n";
        })) << script;  // the shell has set its trap
        joystick_.hold({1});
        const auto began = std::chrono::steady_clock::now();
        const leave_by_hold::WaitResult result = leave_by_hold::waitForExitOrHold(pid, 100, switches);
        const auto took = std::chrono::steady_clock::now() - began;
        joystick_.hold({});
        EXPECT_EQ(result.end, leave_by_hold::End::EndedByHold) << script;
        EXPECT_TRUE(WIFSIGNALED(result.status) && WTERMSIG(result.status) == c.signal)
            << script << ": " << result.status;
        EXPECT_TRUE(goneAndReaped(pid)) << script;
        if (c.signal == SIGKILL) {
            EXPECT_GE(took, std::chrono::milliseconds(leave_by_hold::kGraceMs)) << "killed before its time";
        }
    }
}

}  // namespace
