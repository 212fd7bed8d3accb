// Starts the user's speech service when it is not running yet (its own "--spawn" mode forks the service
// off and returns), without letting a start that hangs hold the caller: the starter is waited for at most
// `limit`, then killed.
#pragma once
#include <chrono>
#include <string>
#include <vector>

#include "stop_signal.h"

// Runs `command` (found on PATH) and waits for it; "" when it ran and ended with status 0, else what went
// wrong, for the log. The stop signal ends the wait at once (the starter is killed).
std::string runServiceStarter(const std::vector<std::string>& command, std::chrono::milliseconds limit,
                              const StopSignal& stop);
