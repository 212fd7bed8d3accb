// `kel6 --check MENU`: what would go wrong when the launcher runs a menu file, found without running it.
// The menu is read as a cycle reads it (nothing is written); each problem names the key it belongs to, as the
// file spells it, so an editor can show it beside the item or line:
//   3_DVC: 項目3『ゲーム』: 選んだときに動くコマンドの行「*gmae」がありません。…
// Each message names the item it is about (its number and text) and says what to do.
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
    // Why that program is there but could not be started (a folder, no run permission, a script without "#!");
    // empty when it would start or is not there. May be left unset.
    std::function<std::string(const std::string& commandLine)> programProblem;
    // Whether the picture an item names can be shown, looked for where the picture menu looks for it.
    std::function<bool(const std::string& picture, const std::string& menuFile)> pictureReadable;
    // The menu file a launcher started by the command line would show ("exerunwait kel6 motto.ini"), as that
    // launcher will look for it (`wait`: started by "exerunwait", which runs programs in the launcher's folder);
    // "" when the command line starts no launcher. May be left empty: launchers started are then not followed.
    std::function<std::string(const std::string& commandLine, bool wait)> openedMenu;
};

// A menu file this menu opens, that exists: `kel6 --check` checks it too.
struct OpenedMenu {
    std::string path;    // as the launcher will read it
    std::string name;    // as the menu names it
    std::string key;     // the key of the item that opens it (or of the line, where no item's block holds it)
    std::string opener;  // 「項目3『もっと』」, or "" where no item opens it
};

struct Report {
    bool readable = false;  // false: the file could not be read at all (`error` says why)
    std::string error;
    std::vector<Problem> problems;
    std::vector<OpenedMenu> opened;
};

Report Check(const std::string& menuPath, const Lookups& lookups);

}  // namespace menu_check

namespace kel6 {

// Prints each problem of the menu and of the menus it opens (menu_tree_check.h) as "KEY: MESSAGE" on `out`
// (UTF-8) and returns the exit status: 0 none, 1 problems, 2 the file cannot be read (the reason on `err`).
int CheckMenu(const std::string& menuPath, const menu_check::Lookups& lookups, std::ostream& out, std::ostream& err);

}  // namespace kel6
