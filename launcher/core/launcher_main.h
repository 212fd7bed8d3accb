// The launcher's main cycle: read the menu file, show the menu, run the chosen item's block, again.
#pragma once
#include <string>

#include "launcher_platform.h"
#include "menu_screen.h"

namespace kel6 {

// The menu definition file named by the command line: the arguments joined by single blanks, taken
// unchanged (quotes that reach the program stay); "./index.ini" in the current folder without any.
std::string MenuPathFromArguments(int argc, const char* const* argv);

// Runs cycles until an item's word is "stop" (screen saver on again, result 0) or "end" / empty
// (result 0 at once, the screen saver left off). A window closed without a choice shows the menu
// again. Returns 1 when the screens report that they can never show a menu again.
int Main(const std::string& menuPath, LauncherPlatform& platform, MenuScreenFactory& screens);

}  // namespace kel6
