#include "waited_script.h"

#include <signal.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cerrno>

#include "temp_folder.h"
#include "kel6_test_files.h"
#include "wait_for.h"

WaitedScript::WaitedScript(LauncherPlatform& platform, std::string pidFile, const std::string& script)
    : pidFile_(std::move(pidFile)) {
    const std::string arguments = "-c \"echo $$ > " + pidFile_ + "; " + script + "\"";
    waited_ = std::async(std::launch::async, [&platform, arguments] { return platform.runAndWait("sh", arguments); });
}

WaitedScript::~WaitedScript() {
    if (!waited_.valid() || waited_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) return;
    if (const pid_t shell = pid(); shell > 0) ::kill(shell, SIGKILL);
    waited_.wait();
}

pid_t WaitedScript::pid() {
    if (!WaitFor([&] { return fileExists(pidFile_) && !readBytes(pidFile_).empty(); })) return -1;
    return static_cast<pid_t>(std::stoi(readBytes(pidFile_)));
}

bool WaitedScript::returned(std::chrono::seconds limit) {
    return waited_.valid() && waited_.wait_for(limit) == std::future_status::ready && waited_.get().ok();
}

bool goneAndReaped(pid_t pid) {
    return ::kill(pid, 0) != 0 && errno == ESRCH && ::waitpid(pid, nullptr, WNOHANG) < 0 && errno == ECHILD;
}

void expectEndedByHold(WaitedScript& program, int holdMs, const std::function<void()>& hold) {
    const pid_t pid = program.pid();
    ASSERT_GT(pid, 0);
    testing::internal::CaptureStderr();
    hold();
    const bool ended = program.returned();
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(ended);
    EXPECT_TRUE(goneAndReaped(pid));
    const std::string told = "kel6: sh was ended: the switch was held for " + std::to_string(holdMs) + " ms";
    EXPECT_NE(said.find(told), std::string::npos) << said;
}
