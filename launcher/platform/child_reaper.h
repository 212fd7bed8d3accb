// Programs started without waiting ("exerun") are reaped the moment they end, so no zombie stays
// behind while the launcher shows its menu for hours. A SIGCHLD handler waits for exactly the
// processes handed to it, never for others (a program started with "exerunwait" is waited for by
// its caller).
#pragma once
#include <sys/types.h>

#include <csignal>

namespace child_reaper {

// Blocks SIGCHLD for as long as it lives: a program started under it and adopted before it ends
// cannot slip past the handler, however fast it exits.
class SigchldBlock {
public:
    SigchldBlock();
    ~SigchldBlock();
    SigchldBlock(const SigchldBlock&) = delete;
    SigchldBlock& operator=(const SigchldBlock&) = delete;

private:
    sigset_t old_;
};

// Hands a child over to be reaped when it ends (at once, if it already has).
void adopt(pid_t pid);

// Reaps every adopted child that has ended (the handler does this too).
void reapFinished();

// Adopted children that have not ended yet.
int pending();

}  // namespace child_reaper
