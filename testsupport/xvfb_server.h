// An Xvfb server of the test program's own, started once before its tests (and before any Qt application):
// DISPLAY points at it while the tests run. -noreset keeps server settings (the screen saver) when clients
// disconnect. Register it with testing::AddGlobalTestEnvironment(new XvfbServer(...)).
#pragma once
#include <sys/types.h>

#include <string>

#include <gtest/gtest.h>

class XvfbServer : public testing::Environment {
public:
    // screen: width x height x depth of screen 0; qtPlatform: QT_QPA_PLATFORM for the tests ("xcb" to draw Qt
    // windows on this server), "" leaves it as it is.
    explicit XvfbServer(std::string screen = "640x480x24", std::string qtPlatform = "")
        : screen_(std::move(screen)), qtPlatform_(std::move(qtPlatform)) {}
    void SetUp() override;
    void TearDown() override;
    const std::string& display() const { return display_; }

private:
    std::string screen_;
    std::string qtPlatform_;
    pid_t pid_ = -1;
    std::string display_;
};
