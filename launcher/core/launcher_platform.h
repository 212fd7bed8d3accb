// Everything a menu's commands do outside the launcher's own memory: starting programs, key strokes,
// the key state, the beep, the screen saver. The Linux desktop implements it on X11 (platform/);
// `kel6 --dry-run` and the tests put their own in its place.
#pragma once
#include <cstdint>
#include <string>

#include "outcome.h"

class LauncherPlatform {
public:
    virtual ~LauncherPlatform() = default;

    // "exerun": start the command line and go on at once. Failed when the program could not be started,
    // with the reason in the user's words.
    virtual Outcome startProgram(const std::string& commandLine) = 0;
    // "exerunwait": start `program` + " " + `arguments` and return when it has ended; failed as startProgram.
    virtual Outcome runAndWait(const std::string& program, const std::string& arguments) = 0;

    // One key stroke (down, up) of a virtual-key code that has a key (see virtual_key_table.h).
    virtual void keyStroke(int vk) = 0;
    // A latch: releases the key when it is down, else presses it and leaves it down.
    virtual void toggleKey(int vk) = 0;
    // Whether the key (or mouse button, codes 1, 2, 4, 5, 6) is down at this moment.
    virtual bool keyIsDown(int vk) = 0;

    virtual void beep() = 0;

    // The screen saver (and display power saving) off while the launcher runs; on restores what was found.
    virtual void screenSaverOff() = 0;
    virtual void screenSaverOn() = 0;

    // The menu window has gone and the chosen block is about to run: where nobody else does it, the
    // keyboard focus is handed to another program, so the block's key strokes reach it.
    virtual void menuHidden() {}

    // The menu whose block runs next asks that a program "exerunwait" waits for ends when the choosing button is
    // held this many milliseconds while it runs; 0: never (the menu's LeaveHold).
    virtual void setLeaveHold(int32_t /*holdMs*/) {}

    // Told before a command makes the menu read another file, and when "setfile" names one.
    virtual void loadingMenuFile(const std::string& /*path*/) {}
    virtual void menuFileSet(const std::string& /*path*/) {}
};

// A platform on which nothing happens: for menu objects that are only read and written.
class NoEffectsPlatform : public LauncherPlatform {
public:
    Outcome startProgram(const std::string&) override { return Outcome::done(); }
    Outcome runAndWait(const std::string&, const std::string&) override { return Outcome::done(); }
    void keyStroke(int) override {}
    void toggleKey(int) override {}
    bool keyIsDown(int) override { return false; }
    void beep() override {}
    void screenSaverOff() override {}
    void screenSaverOn() override {}

    static NoEffectsPlatform& instance();
};
