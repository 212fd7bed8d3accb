// A second start of the game wakes the copy that runs: the running copy asks for SIGUSR1 before it claims the
// single-instance lock and raises its window when one arrives; the second copy sends it only to a process that
// runs this very program file, so an id that a dead copy left behind and another program now has is never hit.
#pragma once
#include <string>

namespace hop4 {

// Makes SIGUSR1 a request to come to the front (instead of the default, which ends the process).
void ListenForRaiseRequests();

// True once for every request that arrived since the last call.
bool TakeRaiseRequest();

// Sends the request to process `pid` when it runs `programPath`. False when it does not, or the send failed.
bool AskToRaise(long pid, const std::string& programPath);

}  // namespace hop4
