// `kel6 --dry-run MENU LABEL`: a menu author's check of one block, without running anything.
// MENU is loaded as a cycle loads it (and not written back); the block behind LABEL runs with every
// effect replaced by one line on `out` (UTF-8):
//   spawn CMDLINE        "exerun"      (CMDLINE = p1 + " " + p2, exactly as the program would get it)
//   spawn-wait CMDLINE   "exerunwait"
//   key VK               one key stroke, decimal code (keys that would send nothing print nothing)
//   toggle VK            a latch of Shift (16) or Alt (18); the key is taken as up
//   beep
//   load PATH            "open", "neopen", "reopen": the file that is then read
//   setfile PATH
// and a last line "end found" or "end not-found" for whether a line carries the label.
#pragma once
#include <ostream>
#include <string>

namespace kel6 {

// Returns the process exit status: 0 (found or not), 2 when the menu (or one that an open line names) cannot
// be read.
int DryRun(const std::string& menuPath, const std::string& label, std::ostream& out, std::ostream& err);

}  // namespace kel6
