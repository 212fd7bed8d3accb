// The launcher's effects on a Linux desktop: programs through posix_spawn, keys and the screen saver
// through X11.
#pragma once
#include "launcher_platform.h"

class LinuxPlatform : public LauncherPlatform {
public:
    void startProgram(const std::string& commandLine) override;
    void runAndWait(const std::string& program, const std::string& arguments) override;
    void keyStroke(int vk) override;
    void toggleKey(int vk) override;
    bool keyIsDown(int vk) override;
    void beep() override;
    void screenSaverOff() override;
    void screenSaverOn() override;
};
