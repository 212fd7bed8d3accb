// A platform that writes down every effect instead of causing it, one line each, and lets a test
// decide which keys are down.
#pragma once
#include <set>
#include <string>
#include <vector>

#include "launcher_platform.h"

class RecordingPlatform : public LauncherPlatform {
public:
    std::vector<std::string> effects;
    std::set<int> keysDown;

    void startProgram(const std::string& commandLine) override { effects.push_back("spawn " + commandLine); }
    void runAndWait(const std::string& program, const std::string& arguments) override {
        effects.push_back("spawn-wait " + program + "|" + arguments);
    }
    void keyStroke(int vk) override { effects.push_back("key " + std::to_string(vk)); }
    void toggleKey(int vk) override {
        effects.push_back("toggle " + std::to_string(vk));
        if (!keysDown.erase(vk)) keysDown.insert(vk);
    }
    bool keyIsDown(int vk) override {
        effects.push_back("query " + std::to_string(vk));
        return keysDown.count(vk) > 0;
    }
    void beep() override { effects.push_back("beep"); }
    void screenSaverOff() override { effects.push_back("saver off"); }
    void screenSaverOn() override { effects.push_back("saver on"); }
    void loadingMenuFile(const std::string& path) override { effects.push_back("load " + path); }
    void menuFileSet(const std::string& path) override { effects.push_back("setfile " + path); }
};
