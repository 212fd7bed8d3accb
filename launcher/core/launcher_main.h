// The launcher's main cycle: read the menu file, show the menu, run the chosen item's block, again.
#pragma once
#include <ostream>
#include <string>

#include "launcher_platform.h"
#include "menu_screen.h"
#include "user_folders.h"

namespace kel6 {

// The menu definition file named by the command line: the arguments joined by single blanks, taken
// unchanged (quotes that reach the program stay); DefaultMenuPath() without any.
std::string MenuPathFromArguments(int argc, const char* const* argv);

// The menu run without an argument. In a portable suite folder "./index.ini" in the current folder. Installed,
// the user's own menu $XDG_CONFIG_HOME/kel6/index.ini, copied from the shipped sample menu the first time;
// a copy that fails is reported on `err` (the launcher then starts on an empty menu file). "" (and the reason on
// `err`) when the user's folder cannot be used at all (a file or a loop of links where it should be): no menu
// could ever be kept there, and an empty one would leave a switch user nowhere to go.
std::string DefaultMenuPath(std::ostream& err);
std::string DefaultMenuPathOf(const user_folders::Environment& env, std::ostream& err);  // for tests

// Runs cycles until an item's word is "stop" (screen saver on again, result 0) or "end" / empty
// (result 0 at once, the screen saver left off). A window closed without a choice shows the menu
// again. Returns 1 when the screens report that they can never show a menu again. `onceOnly`
// ("kel6 --once", menupen's この項目を試す): the launcher ends as "stop" does once the first chosen block has run.
int Main(const std::string& menuPath, LauncherPlatform& platform, MenuScreenFactory& screens, bool onceOnly = false);

}  // namespace kel6
