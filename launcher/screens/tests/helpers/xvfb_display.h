// An Xvfb server of the test program's own, started before the tests (and before the Qt application):
// DISPLAY points at it and Qt uses its X11 platform.
#pragma once
#include <sys/types.h>

#include <string>

#include <gtest/gtest.h>

class XvfbDisplay : public testing::Environment {
public:
    void SetUp() override;
    void TearDown() override;

private:
    pid_t pid_ = -1;
};
