// The launcher's command language in one table: every command word of a "DVC" block, the parameters it takes,
// whether the block ends after it, and what it does. The interpreter runs lines by it, `kel6 --check` judges them by
// it, menupen writes its blocks with its words and cmdpad colours the words it holds.
//
// A word the table does not hold is no command: a label, "code_end", "rem", a mistyped word. A block that reaches
// such a line ends there without doing anything.
#pragma once
#include <span>
#include <string_view>

namespace command_table {

enum class Effect {
    StartProgram,         // "exerun": starts p1 + " " + p2 and goes on at once
    StartProgramAndWait,  // "exerunwait": starts p1 + " " + p2 in the launcher's folder and waits until it ends
    Nothing,              // recognised, does nothing ("filerun", "filerunwait", "kelrun", "kelrunwait")
    SetMenuFile,          // "setfile": the running menu's file name becomes p1
    OpenMenu,             // "open": reads p1 into the running menu
    OpenStackedMenu,      // "neopen": as "open", and puts p1 on the file stack
    ReopenStackedMenu,    // "reopen": reads the file one down the stack again
    SendKey,              // "key": one stroke of the key of p1's first character
    SendKeyCode,          // "keyasc": one stroke of the key whose code p1 holds
    LatchShift,           // "key_ch_shift": presses Shift, or releases it when it is down
    LatchAlt,             // "key_ch_alt": the same with Alt
    ReadCtrl,             // "key_ch_ctrl": reads the Ctrl key and sends nothing
    Beep,                 // "beep": the system's beep
    EndBlock,             // "return": nothing; the block ends
};

struct Command {
    std::string_view word;  // as the interpreter compares it: lower case, exactly
    int parameters;         // how many of the line's two parameters the command uses
    bool endsBlock;         // the block stops after this line
    Effect effect;
};

// Every command, in the order the reference lists them.
std::span<const Command> commands();

// The command a line's first word names (compared exactly, case included); nullptr when it names none.
const Command* find(std::string_view word);

// Whether the line after one with this word runs: a command that does not end the block.
bool continuesBlock(std::string_view word);

// The word of the command with this effect (the first one, for Nothing).
std::string_view wordOf(Effect effect);

}  // namespace command_table
