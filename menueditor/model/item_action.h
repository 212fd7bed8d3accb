// What a menu item does, as the person setting up the menu chooses it, and the command lines that do it.
//
// An item names a label; the launcher runs the lines after that label. The editor writes each action as a
// fixed set of lines and reads a block back as that action only when writing the action again gives exactly
// the same lines; any other block is kept as the lines it is ("write the lines yourself").
#pragma once
#include <string>
#include <vector>

namespace menupen {

enum class ActionKind {
    None,          // no command word: the highlight passes over the item
    StartProgram,  // exerun / exerunwait
    SendKeys,      // keyasc lines, with key_ch_shift / key_ch_alt round the keys that need them
    OpenMenu,      // another menu, shown by a launcher started on it; its "go back" item returns here
    GoBack,        // the word "end": ends this launcher at once, so a menu opened from another returns to it
    Beep,
    Stop,   // the word "stop": ends the launcher and gives the screen saver back
    Lines,  // lines written by hand
};

struct KeyPress {
    int code = 0;  // virtual-key code, 0 to 255
    bool shift = false;
    bool alt = false;
    bool operator==(const KeyPress&) const = default;
};

struct ItemAction {
    ActionKind kind = ActionKind::None;
    std::string program;                 // StartProgram
    std::vector<std::string> arguments;  // StartProgram: each arrives as one argument
    bool wait = true;                    // StartProgram: exerunwait rather than exerun
    std::vector<KeyPress> keys;          // SendKeys, in order
    std::string menuPath;                // OpenMenu
    std::vector<std::string> lines;      // Lines: the block after its label, as written
    bool operator==(const ItemAction&) const = default;
};

// The item's command word for the actions that need no block ("", "stop", "end"); empty for the others.
std::string wordOf(const ItemAction& action);
// Whether the action runs a block of lines behind a label.
bool hasBlock(const ItemAction& action);

// The lines after the label, the closing "return" included (a Lines action: its lines as they are). Empty
// when the action cannot be written: see problemOf.
std::vector<std::string> blockLines(const ItemAction& action);
// Why an action cannot be written as lines (Japanese, for the editor), or "" when it can.
std::string problemOf(const ItemAction& action);

// The action behind an item: `word` is its command word, `block` the lines after its label up to the next
// item's label (empty when the word labels no line).
ItemAction actionOf(const std::string& word, const std::vector<std::string>& block);

// The program a launcher started on another menu: this suite's launcher.
inline const char* launcherProgram() { return "kel6"; }

}  // namespace menupen
