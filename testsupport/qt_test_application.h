// The one QApplication of a test program that shows Qt widgets: made at first use, on Qt's offscreen platform
// unless QT_QPA_PLATFORM already names one (an Xvfb server of the test's own sets "xcb"), and kept to the end
// of the process, since Qt's own objects must not outlive it during static destruction.
#pragma once
#include <gtest/gtest.h>

#include <QApplication>

QApplication& TestApplication();

// For test programs whose tests all show widgets: the application is made before the first test.
//   testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);
class QtApplicationEnvironment : public testing::Environment {
public:
    void SetUp() override { TestApplication(); }
};
