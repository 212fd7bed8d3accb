// Why a program that a menu line names is there but could not be started: what `kel6 --check` says about it
// before the launcher meets the system's refusal.
#pragma once
#include <string>

// Found as the launcher finds the program (its folder first, then PATH): "" when it would start, or when nothing of
// that name is there at all (the check says "not found" for that); else the reason: a folder, a file without run
// permission, or a file in no format the system runs (a script without "#!" on its first line, a document).
std::string whyProgramCannotStart(const std::string& commandLine);
