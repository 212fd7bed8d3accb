// The action <-> command lines table: each action's lines read back as the same action, the launcher's own
// interpreter gets the program and arguments exactly as typed, and blocks the editor did not write stay lines.
#include <gtest/gtest.h>

#include <QProcess>

#include "command_quoting.h"
#include "item_action.h"
#include "menu_definition.h"

using namespace menupen;

namespace {

ItemAction start(std::string program, std::vector<std::string> arguments, bool wait = true) {
    ItemAction a;
    a.kind = ActionKind::StartProgram;
    a.program = std::move(program);
    a.arguments = std::move(arguments);
    a.wait = wait;
    return a;
}

ItemAction keys(std::vector<KeyPress> presses) {
    ItemAction a;
    a.kind = ActionKind::SendKeys;
    a.keys = std::move(presses);
    return a;
}

ItemAction openMenu(std::string path) {
    ItemAction a;
    a.kind = ActionKind::OpenMenu;
    a.menuPath = std::move(path);
    return a;
}

ItemAction of(ActionKind kind) {
    ItemAction a;
    a.kind = kind;
    return a;
}

// A launcher that writes down the program and arguments "exerunwait" / "exerun" would start.
struct StartRecorder : NoEffectsPlatform {
    std::vector<std::string> started;
    std::vector<std::string> keys;
    Outcome runAndWait(const std::string& program, const std::string& arguments) override {
        record(program + " " + arguments);
        return Outcome::done();
    }
    Outcome startProgram(const std::string& commandLine) override {
        record(commandLine);
        return Outcome::done();
    }
    void keyStroke(int vk) override { keys.push_back("key " + std::to_string(vk)); }
    void toggleKey(int vk) override { keys.push_back("toggle " + std::to_string(vk)); }
    void record(const std::string& commandLine) {
        started.clear();
        for (const QString& part : QProcess::splitCommand(QString::fromStdString(commandLine))) {
            started.push_back(part.toStdString());
        }
    }
};

struct RoundTrip {
    const char* name;
    ItemAction action;
    std::vector<std::string> lines;  // as the editor writes them
};

std::vector<RoundTrip> roundTrips() {
    return {
        {"program, waiting", start("hop4", {}), {"exerunwait hop4", "return"}},
        {"program, not waiting", start("xclock", {}, false), {"exerun xclock", "return"}},
        {"one parameter", start("hop4", {"草原"}), {"exerunwait hop4 草原", "return"}},
        {"more than two parameters, all kept",
         start("xmessage", {"-file", "/home/ann/note.txt"}),
         {"exerunwait xmessage \"-file /home/ann/note.txt\"", "return"}},
        {"a parameter with blanks",
         start("viewer", {"/home/ann/my notes.txt", "-x"}),
         {"exerunwait viewer '\"/home/ann/my notes.txt\" -x'", "return"}},
        {"a program in a folder with a blank",
         start("/opt/my tools/run", {"a"}),
         {"exerunwait '\"/opt/my tools/run\"' a", "return"}},
        {"a parameter with a double quote",
         start("echo", {"say \"hi\""}),
         {"exerunwait echo '\"say \"\"\"hi\"\"\"\"'", "return"}},
        {"both quotation marks",
         start("echo", {"it's \"so\""}),
         {"exerunwait echo  \"it's \"\"\"so\"\"\"\"", "return"}},
        {"another menu",
         openMenu("/home/ann/menus/games.ini"),
         {"exerunwait kel6 /home/ann/menus/games.ini", "return"}},
        {"one key", keys({{13, false, false}}), {"keyasc 13", "return"}},
        {"keys with Shift and Alt",
         keys({{65, true, false}, {70, false, true}, {9, true, true}, {32, false, false}}),
         {"key_ch_shift", "keyasc 65", "key_ch_shift", "key_ch_alt", "keyasc 70", "key_ch_alt", "key_ch_shift",
          "key_ch_alt", "keyasc 9", "key_ch_alt", "key_ch_shift", "keyasc 32", "return"}},
        {"beep", of(ActionKind::Beep), {"beep", "return"}},
    };
}

}  // namespace

TEST(ItemAction, EachActionIsWrittenAsItsLinesAndReadBackAsTheSameAction) {
    for (const RoundTrip& c : roundTrips()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(blockLines(c.action), c.lines);
        EXPECT_EQ(actionOf("*x", c.lines), c.action);
    }
}

TEST(ItemAction, TheLauncherStartsTheProgramWithEveryArgumentAsTyped) {
    for (const RoundTrip& c : roundTrips()) {
        if (c.action.kind != ActionKind::StartProgram && c.action.kind != ActionKind::OpenMenu) continue;
        SCOPED_TRACE(c.name);
        StartRecorder launcher;
        MenuDefinition menu(launcher);
        menu.F_Command(c.lines.front());
        std::vector<std::string> expected = {c.action.program};
        expected.insert(expected.end(), c.action.arguments.begin(), c.action.arguments.end());
        if (c.action.kind == ActionKind::OpenMenu) expected = {"kel6", c.action.menuPath};
        EXPECT_EQ(launcher.started, expected);
    }
}

TEST(ItemAction, TheLauncherSendsTheChosenKeysWithTheirLatches) {
    StartRecorder launcher;
    MenuDefinition menu(launcher);
    for (const std::string& line : blockLines(keys({{65, true, false}, {13, false, false}}))) menu.F_Command(line);
    EXPECT_EQ(launcher.keys, (std::vector<std::string>{"toggle 16", "key 65", "toggle 16", "key 13"}));
}

TEST(ItemAction, WordsWithoutABlock) {
    struct Case {
        std::string word;
        ActionKind kind;
    };
    for (const Case& c :
         {Case{"", ActionKind::None}, Case{"stop", ActionKind::Stop}, Case{"end", ActionKind::GoBack}}) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(actionOf(c.word, {"beep", "return"}).kind, c.kind);
        EXPECT_EQ(wordOf(of(c.kind)), c.word);
        EXPECT_FALSE(hasBlock(of(c.kind)));
    }
}

TEST(ItemAction, BlocksTheEditorDidNotWriteStayTheirLines) {
    const std::vector<std::vector<std::string>> blocks = {
        {"exerunwait hop4", "beep", "return"},  // two commands
        {"exerunwait hop4"},                    // no return: runs on into the next label
        {"exerunwait hop4 a b c", "return"},    // a third parameter the launcher drops
        {"key a", "return"},                    // "key" rather than "keyasc"
        {"keyasc 065", "return"},               // a code not written as the editor writes it
        {"keyasc &h41", "return"},
        {"key_ch_shift", "keyasc 65", "return"},  // Shift left held
        {"rem start the game", "exerunwait hop4", "return"},
        {"exerunwait hop4", "return", "*unused", "beep"},
        {},
    };
    for (const auto& block : blocks) {
        const ItemAction action = actionOf("*x", block);
        EXPECT_EQ(action.kind, ActionKind::Lines) << (block.empty() ? "" : block.front());
        EXPECT_EQ(blockLines(action), block);
    }
}

TEST(ItemAction, ActionsThatCannotBeWrittenSaySo) {
    ItemAction lines = of(ActionKind::Lines);
    lines.lines = {"beep", "CODE_END", "return"};
    ItemAction badKey = keys({{0, false, false}});
    ItemAction bothMarks = start("a'b\"c", {});
    for (const ItemAction& a : {start("", {}), openMenu(""), keys({}), badKey, lines, bothMarks}) {
        EXPECT_NE(problemOf(a), "");
        EXPECT_TRUE(blockLines(a).empty());
    }
}

TEST(CommandQuoting, WhatTheLauncherDropsAfterTheSecondParameter) {
    EXPECT_EQ(droppedText("exerunwait xmessage -file /tmp/note.txt"), "/tmp/note.txt");
    EXPECT_EQ(droppedText("exerunwait xmessage \"-file /tmp/note.txt\""), "");
    EXPECT_EQ(droppedText("exerunwait a  b c d"), "");  // a second blank makes the rest one parameter
    EXPECT_EQ(droppedText("beep"), "");
}
