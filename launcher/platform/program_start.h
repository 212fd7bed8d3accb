// Starting the programs a menu names, without a shell: the command line is split into arguments by
// Qt's rule (QProcess::splitCommand: blanks separate, double quotes group, three double quotes make
// one literal quote; nothing is expanded, ";", "|", "$()" and "*" are plain text).
#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

#include "outcome.h"

namespace program_start {

std::vector<std::string> splitCommandLine(const std::string& commandLine);

// Where the program named first on a command line is found: a name without "/" is looked for in the
// launcher's own folder first, then (installed) in the games and bin folders of its prefix, then along PATH; a relative
// path counts from the current folder. Names match whatever the case of their letters when the exact name does not
// exist.
std::string resolveProgram(const std::string& name);

// The files the system tries, in order, for a program resolveProgram gave: that path itself when it has a
// "/", else the name in each folder along PATH, as posix_spawnp looks.
std::vector<std::string> placesTried(const std::string& file);

// Whether the program the command line names first would be found and could be started: an executable file
// where resolveProgram points, or for a bare name one along PATH, as posix_spawnp looks. Nothing is started.
bool programFound(const std::string& commandLine);

// Why the system refused to start a program (an errno of posix_spawn), in the words the menu shows.
std::string startFailureReason(int error);

// Starts the command line; `workingFolder` empty = the launcher's current folder. Environment
// inherited, no descriptor but 0, 1 and 2 passed on, signals as on a fresh start.
// Sets `pid` to the process id, or fails with the reason when the program cannot be started.
Outcome spawn(const std::string& commandLine, const std::string& workingFolder, pid_t* pid);

// "exerun": starts and goes on; the child is reaped when it ends. Fails as spawn does.
Outcome startDetached(const std::string& commandLine, pid_t* pid);

// Waits until the child ends (and reaps it) or `timeoutMs` has passed (then it is reaped whenever it
// ends). True when it ended.
bool waitForExit(pid_t pid, int timeoutMs);

}  // namespace program_start

namespace EXErun {

// The longest wait: the largest positive 32-bit number of milliseconds (about 24.8 days).
constexpr int kWaitLimitMs = 2147483647;

// "exerunwait": starts `program` + " " + `arguments` in the launcher's program folder and blocks until
// it ends. A program that cannot be started fails at once with the reason.
Outcome RunAndWait(const std::string& program, const std::string& arguments);

// The start of RunAndWait alone, for a caller that waits in its own way: sets `pid`, or fails with the reason.
Outcome StartInProgramFolder(const std::string& program, const std::string& arguments, pid_t* pid);

}  // namespace EXErun
