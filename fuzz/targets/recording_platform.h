// The launcher's platform with every effect replaced by a line in a list: commands run in a fuzz target
// start nothing, press no key and touch no screen saver.
#pragma once
#include <string>
#include <vector>

#include "launcher_platform.h"

class RecordingPlatform : public LauncherPlatform {
public:
    std::vector<std::string> effects;

    Outcome startProgram(const std::string& commandLine) override {
        note("spawn " + commandLine);
        return Outcome::done();
    }
    Outcome runAndWait(const std::string& program, const std::string& arguments) override {
        note("spawn-wait " + program + " " + arguments);
        return Outcome::done();
    }
    void keyStroke(int vk) override { note("key " + std::to_string(vk)); }
    void toggleKey(int vk) override { note("toggle " + std::to_string(vk)); }
    bool keyIsDown(int) override { return false; }
    void beep() override { note("beep"); }
    void screenSaverOff() override { note("saver off"); }
    void screenSaverOn() override { note("saver on"); }
    void loadingMenuFile(const std::string& path) override { note("load " + path); }
    void menuFileSet(const std::string& path) override { note("setfile " + path); }

private:
    void note(std::string line) {
        if (effects.size() < 4096) effects.push_back(std::move(line));
    }
};
