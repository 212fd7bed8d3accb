// A platform that writes down every effect instead of causing it, one line each, and lets a test
// decide which keys are down. The launcher's tests read the lines; the fuzz targets run commands with it so
// that nothing is started, no key pressed and no screen saver touched.
#pragma once
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "launcher_platform.h"

class RecordingPlatform : public LauncherPlatform {
public:
    std::vector<std::string> effects;  // the first kMostEffects, so that a block that never ends cannot fill the memory
    static constexpr std::size_t kMostEffects = 4096;
    std::set<int> keysDown;
    // Programs (the first word of the command line) that "cannot be started", with the reason given.
    std::map<std::string, std::string> unstartable;

    Outcome startProgram(const std::string& commandLine) override {
        note("spawn " + commandLine);
        return started(commandLine.substr(0, commandLine.find(' ')));
    }
    Outcome runAndWait(const std::string& program, const std::string& arguments) override {
        note("spawn-wait " + program + "|" + arguments);
        return started(program);
    }
    void keyStroke(int vk) override { note("key " + std::to_string(vk)); }
    void toggleKey(int vk) override {
        note("toggle " + std::to_string(vk));
        if (!keysDown.erase(vk)) keysDown.insert(vk);
    }
    bool keyIsDown(int vk) override {
        note("query " + std::to_string(vk));
        return keysDown.count(vk) > 0;
    }
    void beep() override { note("beep"); }
    void screenSaverOff() override { note("saver off"); }
    void screenSaverOn() override { note("saver on"); }
    void loadingMenuFile(const std::string& path) override { note("load " + path); }
    void menuFileSet(const std::string& path) override { note("setfile " + path); }

private:
    void note(std::string line) {
        if (effects.size() < kMostEffects) effects.push_back(std::move(line));
    }
    Outcome started(const std::string& program) const {
        auto it = unstartable.find(program);
        return it == unstartable.end() ? Outcome::done() : Outcome::failed(it->second);
    }
};
