// Where a program keeps the files of the user who runs it.
//
// Two layouts share one set of programs. In a portable suite folder (a `data/` folder stands beside the
// programs) every file lives beside the programs, as it always has. In an installed system the programs and
// their data are read-only; each user's settings and logs go to the XDG base directories of that user.
//
// An installed program finds its read-only files from its own location: a program in <root>/usr/bin (or
// <root>/usr/games) reads them from <root>/usr/share/..., so an extracted package runs from any root.
#pragma once
#include <string>

namespace user_folders {

enum class Layout { Portable, Installed };

// Portable when the running program's folder holds a `data/` folder, installed otherwise.
Layout layout();

// The folder of a program's read-only shipped files: portable, the program's folder; installed,
// <program folder>/../share/<share> (for example "games/hop4" or "kel6"), without "..".
std::string dataFolder(const std::string& share);

// Where another program of the suite is: portable, beside the running program; installed, beside it or in
// the games or bin folder next to its folder (the game lives in games/, the editors in bin/), whichever
// exists first (beside the running program when none does).
std::string programPath(const std::string& name);

// The folder for a program's settings: portable, the program's folder; installed,
// $XDG_CONFIG_HOME/<program> (default ~/.config/<program>). Not created.
std::string configFolder(const std::string& program);

// The folder for a program's logs, autosaves and other state: portable, the program's folder; installed,
// $XDG_STATE_HOME/<program> (default ~/.local/state/<program>). Not created.
std::string stateFolder(const std::string& program);

// The same rules with the environment and the program's folder given, for tests and tools.
struct Environment {
    std::string programFolder;
    std::string home;           // $HOME, or the account's home when unset or not an absolute path
    std::string xdgConfigHome;  // as set; empty or relative means unset
    std::string xdgStateHome;
};
Environment currentEnvironment();
Layout layoutOf(const Environment& env);
std::string configFolderOf(const Environment& env, const std::string& program);
std::string stateFolderOf(const Environment& env, const std::string& program);
std::string dataFolderOf(const Environment& env, const std::string& share);
std::string programPathOf(const Environment& env, const std::string& name);

// Makes `folder` and its missing parents (mode 0700 for the ones it makes); false with `error` set when it cannot.
bool makeFolder(const std::string& folder, std::string& error);

// The folder part of a file path ("/a/b" for "/a/b/c.ini", "." for "c.ini").
std::string folderOf(const std::string& file);

// Makes sure `file` exists: when it is missing, its folder is made and the bytes of `sample` are copied
// in (an existing file, even an empty one, is never touched). False with `error` set when it cannot.
bool seedFile(const std::string& file, const std::string& sample, std::string& error);

// The folder a program last worked in, kept in the one-line file `memo` (a path in UTF-8): the folder read
// from it while that is an existing folder, `fallback` otherwise.
std::string lastFolder(const std::string& memo, const std::string& fallback);

// Keeps `folder` in `memo` (the memo's folder is made when missing); false with `error` set when it cannot.
bool keepLastFolder(const std::string& memo, const std::string& folder, std::string& error);

}  // namespace user_folders
