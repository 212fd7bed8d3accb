// An Xvfb server of the test's own, started once per test program: DISPLAY points at it while the
// tests run. -noreset keeps server settings (the screen saver) when clients disconnect.
#pragma once
#include <sys/types.h>

#include <string>

#include <gtest/gtest.h>

class XvfbServer : public testing::Environment {
public:
    void SetUp() override;
    void TearDown() override;
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};
