// A platform that writes down every effect instead of causing it, one line each, and lets a test
// decide which keys are down.
#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "launcher_platform.h"

class RecordingPlatform : public LauncherPlatform {
public:
    std::vector<std::string> effects;
    std::set<int> keysDown;
    // Programs (the first word of the command line) that "cannot be started", with the reason given.
    std::map<std::string, std::string> unstartable;

    Outcome startProgram(const std::string& commandLine) override {
        effects.push_back("spawn " + commandLine);
        return started(commandLine.substr(0, commandLine.find(' ')));
    }
    Outcome runAndWait(const std::string& program, const std::string& arguments) override {
        effects.push_back("spawn-wait " + program + "|" + arguments);
        return started(program);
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

private:
    Outcome started(const std::string& program) const {
        auto it = unstartable.find(program);
        return it == unstartable.end() ? Outcome::done() : Outcome::failed(it->second);
    }
};
