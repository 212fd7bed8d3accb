// Test helper: the game run whole on the headless harness, recording its steps with the tick each came at;
// a hook may schedule input as the steps happen.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game.h"
#include "harness.h"

namespace hop4 {

struct RecordedGame : SequenceObserver {
    HeadlessPlatform platform;
    Game form;
    std::vector<std::string> seen;
    std::vector<int64_t> ticks;
    std::function<void(std::string_view, std::string_view)> hook;

    explicit RecordedGame(const std::string& folder) : form(platform, folder, folder + "/hop4.ini") {
        form.Observer = this;
        platform.setDeadline(HeadlessPlatform::StartTick + 600'000);
    }
    void onStep(std::string_view step, std::string_view detail) override {
        seen.push_back(detail.empty() ? std::string(step) : std::string(step) + " " + std::string(detail));
        ticks.push_back(tick());
        if (hook) hook(step, detail);
    }
    int64_t tick() { return platform.tickCount(); }
    // A short press of the mouse button, as a switch interface that clicks gives it.
    void tap(int64_t at) {
        platform.mouseDownAt(at, 1);
        platform.mouseUpAt(at + 60, 1);
    }
    int count(const std::string& step) const { return static_cast<int>(std::count(seen.begin(), seen.end(), step)); }
    int64_t tickOf(const std::string& step) const {
        for (std::size_t i = 0; i < seen.size(); ++i)
            if (seen[i] == step) return ticks[i];
        return -1;
    }
    void run(const std::string& commandLine) {
        try {
            EXPECT_EQ(RunGame(form, commandLine), 0);
        } catch (const HarnessTimeout& t) {
            ADD_FAILURE() << "the game did not end; its last step: " << (seen.empty() ? "" : seen.back());
            return;
        }
        EXPECT_TRUE(platform.fatalErrors().empty());
        EXPECT_FALSE(platform.displayOpen()) << "the display is given back";
        EXPECT_EQ(seen.back(), "Allend");
    }
};

}  // namespace hop4
