// `kel6 --check MENU`: what would go wrong when the launcher runs a menu file, found without running it.
// The menu is read as a cycle reads it (nothing is written); each problem names the key it belongs to, as the
// file spells it, so an editor can show it beside the item or line:
//   3_DVC: ラベル「*gmae」が [DVC] にありません
// Only the command lines that a block can reach are judged as commands: a block runs from its label (a line an
// item names, or any line that begins with "*") until a line stops it, as the interpreter runs it.
#pragma once
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace menu_check {

struct Problem {
    std::string key;      // "3_DVC", "\\7", "GType", ...; "12行目" for a line that holds no key
    std::string message;  // Japanese, UTF-8
};

// What only the desktop side can tell: whether a program would be found and a picture shown.
struct Lookups {
    // Whether the program that a command line ("exerun" / "exerunwait": p1 + " " + p2) starts would be found.
    std::function<bool(const std::string& commandLine)> programFound;
    // Whether the picture an item names can be shown, looked for where the picture menu looks for it.
    std::function<bool(const std::string& picture, const std::string& menuFile)> pictureReadable;
};

struct Report {
    bool readable = false;  // false: the file could not be read at all (`error` says why)
    std::string error;
    std::vector<Problem> problems;
};

Report Check(const std::string& menuPath, const Lookups& lookups);

}  // namespace menu_check

namespace kel6 {

// Prints each problem as "KEY: MESSAGE" on `out` (UTF-8) and returns the exit status: 0 none, 1 problems,
// 2 the file cannot be read (the reason on `err`).
int CheckMenu(const std::string& menuPath, const menu_check::Lookups& lookups, std::ostream& out, std::ostream& err);

}  // namespace kel6
