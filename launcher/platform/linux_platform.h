// The launcher's effects on a Linux desktop: programs through posix_spawn; key strokes through XTest or
// the virtual keyboard (key_backend.h); the screen saver through X11 and the desktop's session service.
#pragma once
#include <memory>

#include "key_backend.h"
#include "launcher_platform.h"

class VirtualKeyboard;

class LinuxPlatform : public LauncherPlatform {
public:
    // Keys the way this session's environment chooses (KEL6_KEYS, else the kind of session).
    LinuxPlatform();
    // Keys through `keys`. The virtual keyboard is made here, so that the desktop has taken it up before
    // the first key stroke.
    explicit LinuxPlatform(KeyBackend keys);
    // Keys through this virtual keyboard (nullptr: none could be made, key strokes are skipped).
    explicit LinuxPlatform(std::unique_ptr<VirtualKeyboard> keyboard);
    ~LinuxPlatform() override;

    Outcome startProgram(const std::string& commandLine) override;
    // With a LeaveHold time set, the wait also ends the program on a hold of the choosing button (leave_by_hold.h).
    Outcome runAndWait(const std::string& program, const std::string& arguments) override;
    void setLeaveHold(int32_t holdMs) override { leaveHoldMs_ = holdMs; }
    void keyStroke(int vk) override;
    void toggleKey(int vk) override;
    bool keyIsDown(int vk) override;
    void beep() override;
    void screenSaverOff() override;
    void screenSaverOn() override;
    // With XTest keys and no window manager, the focus goes to the top-most window of another program.
    void menuHidden() override;

private:
    KeyBackend keys_;
    std::unique_ptr<VirtualKeyboard> keyboard_;  // when the virtual keyboard is used and could be made
    int32_t leaveHoldMs_ = 0;
};
