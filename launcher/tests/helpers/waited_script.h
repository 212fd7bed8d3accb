// A shell script run as "exerunwait" runs a program, through a platform's runAndWait on a thread of its own (the
// platform blocks while it waits), so that a test can act while the launcher waits. The script's shell writes its
// pid to a file first.
#pragma once
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <future>
#include <string>

#include "launcher_platform.h"

class WaitedScript {
public:
    // Starts `sh -c "echo $$ > PIDFILE; SCRIPT"`; `pidFile` lies in the test's temporary folder.
    WaitedScript(LauncherPlatform& platform, std::string pidFile, const std::string& script);
    // A script still running (a test that failed half-way) is killed, so the wait cannot hang the test.
    ~WaitedScript();
    WaitedScript(const WaitedScript&) = delete;
    WaitedScript& operator=(const WaitedScript&) = delete;

    // The shell's pid once it has written it (10 s at most); -1 when it never did.
    pid_t pid();
    // Whether runAndWait has returned within `limit`, having started the program.
    bool returned(std::chrono::seconds limit = std::chrono::seconds(20));

private:
    std::string pidFile_;
    std::future<Outcome> waited_;
};

// Whether the process has ended and been reaped (no zombie is left).
bool goneAndReaped(pid_t pid);

// Holds the switch with `hold` while the script runs, then checks that the wait has returned, the shell has ended and
// been reaped, and stderr has said that a hold of `holdMs` ended it.
void expectEndedByHold(WaitedScript& program, int holdMs, const std::function<void()>& hold);
