// The launcher's interpreter, `kel6 --check`, menupen's actions and cmdpad's colouring each treat every word as
// the command table says: a command or not, and whether the block goes on after it. Each word is put through the
// real program parts: a block run by `kel6 --dry-run`, a menu judged by the check, a line coloured by cmdpad.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "command_table.h"
#include "dry_run.h"
#include "item_action.h"
#include "line_colour.h"
#include "menu_check.h"
#include "menu_definition.h"
#include "temp_folder.h"

namespace {

struct Word {
    std::string word;
    std::string line;  // a line with this first word, with the parameters the command takes
};

// Every word of the table, and words that are none: the comment and the words cmdpad once coloured, a label,
// the list's end, a word with a capital, the item words, the empty word.
std::vector<Word> wordsToTry(const TempFolder& dir) {
    std::vector<Word> words;
    for (const command_table::Command& command : command_table::commands()) {
        using command_table::Effect;
        std::string parameters;
        switch (command.effect) {
            case Effect::StartProgram:
            case Effect::StartProgramAndWait: parameters = " true x"; break;
            case Effect::SendKey: parameters = " x"; break;
            case Effect::SendKeyCode: parameters = " 65"; break;
            case Effect::SetMenuFile:
            case Effect::OpenMenu:
            case Effect::OpenStackedMenu: parameters = " " + dir.file("other.ini"); break;
            default: break;
        }
        words.push_back({std::string(command.word), std::string(command.word) + parameters});
    }
    for (const char* none : {"rem", "run", "test", "code_end", "*next", "Beep", "stop", "end", ""}) {
        words.push_back({none, none});
    }
    return words;
}

// A menu of one item whose block is `line` and then a line of no command: the line after `line` is reached
// exactly when the block goes on after it.
std::string menuWith(const std::string& line) {
    return "[Kel6]\r\nKel_Gc_Max=1\r\n[HM1.4]\r\n1_Text=a\r\n1_DVC=*t\r\n[DVC]\r\n\\1=*t\r\n\\2=" + line +
           "\r\n\\3=zzz\r\n\\4=keyasc 32\r\n\\5=code_end\r\n";
}

const char* const kNoCommand = "はコマンドでもラベルでもありません";

bool problemOn(const menu_check::Report& report, const std::string& key) {
    for (const menu_check::Problem& p : report.problems) {
        if (p.key == key && p.message.find(kNoCommand) != std::string::npos) return true;
    }
    return false;
}

menu_check::Lookups everythingFound() {
    menu_check::Lookups lookups;
    lookups.programFound = [](const std::string&) { return true; };
    lookups.pictureReadable = [](const std::string&, const std::string&) { return true; };
    return lookups;
}

TEST(CommandTableAgreement, EveryPartTreatsEveryWordAsTheTableSays) {
    TempFolder dir;
    for (const Word& w : wordsToTry(dir)) {
        SCOPED_TRACE("line \"" + w.line + "\"");
        // The launcher reads its lines in lower case: "Beep" is the command "beep".
        const std::string held = MenuDefinition::heldLine(w.word);
        const bool isCommand = command_table::find(held) != nullptr;
        const bool goesOn = command_table::continuesBlock(held);
        writeBytes(dir.file("m.ini"), menuWith(w.line));

        // The interpreter: "zzz" ends the block, so the stroke of "keyasc 32" after it never shows; the stroke of
        // a "keyasc 32" put in its place shows exactly when the block goes on after the word.
        std::ostringstream ran, err;
        writeBytes(dir.file("n.ini"), "[DVC]\r\n\\1=*t\r\n\\2=" + w.line + "\r\n\\3=keyasc 32\r\n\\4=code_end\r\n");
        ASSERT_EQ(kel6::DryRun(dir.file("n.ini"), "*t", ran, err), 0) << err.str();
        EXPECT_EQ(ran.str().find("key 32\n") != std::string::npos, goesOn) << ran.str();

        // The check: a word that is no command is named; the line after it is judged only where the block goes on.
        const menu_check::Report report = menu_check::Check(dir.file("m.ini"), everythingFound());
        ASSERT_TRUE(report.readable) << report.error;
        const bool isLabel = !w.word.empty() && w.word[0] == '*';
        EXPECT_EQ(problemOn(report, "\\2"), !isCommand && !isLabel && w.word != "code_end");
        // (A line that begins with "*" is a label whose own block the check follows too.)
        EXPECT_EQ(problemOn(report, "\\3"), goesOn || isLabel);

        // cmdpad: the command words, and only they, in the command colour.
        EXPECT_EQ(IsKeyword(w.word), isCommand);
        EXPECT_EQ(ColourLine(w.line).pieces.front().colour == line_colour::Keyword, isCommand);

        // menupen: a block of one line and "return" is read as one of the editor's actions only for the commands
        // the editor writes; any other block stays lines written by hand.
        const menupen::ActionKind kind = menupen::actionOf("*t", {w.line, "return"}).kind;
        if (kind != menupen::ActionKind::Lines) {
            ASSERT_TRUE(isCommand);
            EXPECT_TRUE(goesOn);
        }
    }
}

// Every block menupen writes runs whole: each line but the last goes on, and the last, "return", ends it.
TEST(CommandTableAgreement, MenupensBlocksRunToTheirReturn) {
    using menupen::ActionKind;
    std::vector<menupen::ItemAction> actions(5);
    actions[0].kind = ActionKind::StartProgram;
    actions[0].program = "hop4";
    actions[0].arguments = {"草原", "a b"};
    actions[1] = actions[0];
    actions[1].wait = false;
    actions[2].kind = ActionKind::SendKeys;
    actions[2].keys = {{65, true, false}, {115, false, true}, {13, true, true}};
    actions[3].kind = ActionKind::OpenMenu;
    actions[3].menuPath = "keys.ini";
    actions[4].kind = ActionKind::Beep;

    for (const menupen::ItemAction& action : actions) {
        const std::vector<std::string> lines = menupen::blockLines(action);
        ASSERT_GE(lines.size(), 2u);
        for (size_t i = 0; i < lines.size(); ++i) {
            SCOPED_TRACE(lines[i]);
            const std::string word = lines[i].substr(0, lines[i].find(' '));
            ASSERT_NE(command_table::find(word), nullptr);
            EXPECT_EQ(command_table::continuesBlock(word), i + 1 < lines.size());
        }
        // Read back as the action it was written from.
        EXPECT_EQ(menupen::actionOf("*t", lines), action);
    }
}

}  // namespace
