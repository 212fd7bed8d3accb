// A piece of a test run in a forked child process, where the test may change what the process itself is
// allowed (give up root, limit the size of files it writes) without changing the test program.
#pragma once
#include <sys/types.h>

#include <functional>
#include <string>

struct ForkedResult {
    int status = -1;      // what the body returned, or 128 + the signal that ended the child
    std::string message;  // what the body put in its message
};

// Runs `body` in a child process and waits for it.
ForkedResult runForked(const std::function<int(std::string& message)>& body);

// In a child: where it runs as root, becomes the "nobody" account (65534), so that permissions apply as they
// do to a user; false when that fails.
bool becomeOrdinaryUser();

// The id of a process that has ended (a child that exited at once and was reaped), as a crashed program's
// leftovers name it.
pid_t endedProcessId();
