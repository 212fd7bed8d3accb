// Leaving a waited-for program with the pointer's left button on a real X server: XTest presses, as a switch
// interface that acts as a mouse makes them, seen wherever the pointer is.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "linux_platform.h"
#include "kel6_test_files.h"
#include "waited_script.h"
#include "xvfb_server.h"

// Xlib after our headers: it defines True and False as macros.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {

testing::Environment* const xvfb = testing::AddGlobalTestEnvironment(new XvfbServer);

class Kel6LeaveByPointer : public ::testing::Test {
protected:
    void SetUp() override {
        display_ = XOpenDisplay(nullptr);
        ASSERT_NE(display_, nullptr);
    }
    void TearDown() override {
        if (!display_) return;
        button(false);
        XCloseDisplay(display_);
    }

    void button(bool down) {
        XTestFakeButtonEvent(display_, 1, down ? 1 : 0, CurrentTime);
        XSync(display_, 0);
    }
    // A program that runs until it is ended, run as "exerunwait" runs it with the hold time given.
    std::unique_ptr<WaitedScript> run(int32_t holdMs) {
        platform_.setLeaveHold(holdMs);
        return std::make_unique<WaitedScript>(platform_, dir_.file("pid"), "exec sleep 60");
    }

    Display* display_ = nullptr;
    TempFolder dir_;
    LinuxPlatform platform_{KeyBackend::XTest};
};

TEST_F(Kel6LeaveByPointer, HoldingTheLeftButtonEndsTheProgram) {
    auto program = run(300);
    expectEndedByHold(*program, 300, [this] { button(true); });
}

TEST_F(Kel6LeaveByPointer, ClicksAndOtherButtonsDoNotEndIt) {
    auto program = run(400);
    const pid_t pid = program->pid();
    ASSERT_GT(pid, 0);
    for (int i = 0; i < 5; ++i) {
        button(true);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        button(false);
    }
    XTestFakeButtonEvent(display_, 3, 1, CurrentTime);  // the right button, held
    XSync(display_, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(1200));
    XTestFakeButtonEvent(display_, 3, 0, CurrentTime);
    XSync(display_, 0);
    EXPECT_EQ(::kill(pid, 0), 0) << "ended by short clicks or the right button";
    button(true);  // a real hold still ends it
    ASSERT_TRUE(program->returned());
    EXPECT_TRUE(goneAndReaped(pid));
}

TEST_F(Kel6LeaveByPointer, TheButtonThatChoseTheProgramMustBeLetGoFirst) {
    button(true);
    auto program = run(200);
    const pid_t pid = program->pid();
    ASSERT_GT(pid, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    EXPECT_EQ(::kill(pid, 0), 0) << "ended by the press that chose it";
    button(false);
    button(true);  // raw events come in order: no pause is needed between them
    ASSERT_TRUE(program->returned());
    EXPECT_TRUE(goneAndReaped(pid));
}

}  // namespace
