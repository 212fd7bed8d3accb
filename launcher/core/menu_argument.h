// The menu file named on the launcher's command line. Only the menus the launcher looks for by itself (the
// portable "./index.ini", the installed per-user menu) are made when they are missing; a menu named on the
// command line must exist: a typing error must never leave the person at the switch before an empty menu.
#pragma once
#include <string>

namespace kel6 {

// The path itself when it exists, else the file whose name matches it whatever the case of its letters: a
// menu's command lines reach a launcher they start in lower case ("exerunwait kel6 Menus/Motto.ini").
std::string ExistingMenuPath(const std::string& path);

// Why the menu at `path` cannot be shown (Japanese, naming the file), or "" when it can be read.
std::string WhyMenuIsRefused(const std::string& path);

}  // namespace kel6
