// The command language: splitting lines, running blocks, each command, the file stack.
#include <gtest/gtest.h>

#include "kel6_test_files.h"
#include "menu_definition.h"
#include "recording_platform.h"
#include "virtual_key_table.h"

namespace {

struct SplitCase {
    const char* line;
    const char* co;
    const char* p1;
    const char* p2;
};

void PrintTo(const SplitCase& c, std::ostream* os) { *os << "[" << c.line << "]"; }

class Kel6Split : public testing::TestWithParam<SplitCase> {};

TEST_P(Kel6Split, TakesThreeTokens) {
    std::string co = "x", p1 = "x", p2 = "x";
    MenuDefinition::分解(GetParam().line, co, p1, p2);
    EXPECT_EQ(co, GetParam().co);
    EXPECT_EQ(p1, GetParam().p1);
    EXPECT_EQ(p2, GetParam().p2);
}

INSTANTIATE_TEST_SUITE_P(
    Kel6Interpreter, Kel6Split,
    testing::Values(SplitCase{"", "", "", ""}, SplitCase{"return", "return", "", ""},
                    SplitCase{"exerun a b", "exerun", "a", "b"},
                    SplitCase{"exerun one two three", "exerun", "one", "two"},       // the third is ignored
                    SplitCase{"command \"ab c  def\"", "command", "ab c  def", ""},  // quoted blanks kept
                    SplitCase{"command 'ab c' d", "command", "ab c", "d"},           // single quotes as well
                    SplitCase{"key  a", "key", " a", ""},                            // second blank: the rest
                    SplitCase{"exerun a  b c", "exerun", "a", " b c"},
                    SplitCase{"exerun \"abc def", "exerun", "abc def", ""},  // no closing mark
                    SplitCase{"exerun \"\" x", "exerun", "\" x", ""},        // empty quoted token
                    SplitCase{"exerun \"a\"bc d", "exerun", "a", "c"},       // one character dropped
                    SplitCase{"exerun \"a\"あb", "exerun", "a", "b"},        // ... a whole character
                    SplitCase{"exerun \"a\"", "exerun", "a", ""},
                    SplitCase{"exerun \"it's\" 'say \"hi\"'", "exerun", "it's", "say \"hi\""},
                    SplitCase{" lead", " lead", "", ""},  // a leading blank: all one word
                    SplitCase{"exerun a;b|c $(x)", "exerun", "a;b|c", "$(x)"},
                    SplitCase{"exerun ゲーム 草原２ 余り", "exerun", "ゲーム", "草原２"}));

class Kel6Interpreter : public testing::Test {
protected:
    RecordingPlatform platform;
    TempFolder dir;
    MenuDefinition menu{platform};

    void load(const std::vector<std::string>& lines) {
        std::vector<std::string> file = {"[Kel6]", "Kel_Gc_Max=2", "[HM1.4]", "1_DVC=*one", "2_DVC=*Two", "[DVC]"};
        for (size_t i = 0; i < lines.size(); ++i) file.push_back("\\" + std::to_string(i + 1) + "=" + lines[i]);
        writeSjisLines(dir.file("menu.ini"), file);
        menu.P_File = dir.file("menu.ini");
        menu.INI_Load();
    }
};

TEST_F(Kel6Interpreter, EveryCommandOfABlockInOrder) {
    load({"*one",
          "exerun prog arg1 ignored",
          "exerunwait \"my prog\" \"a b\"",
          "filerun x",
          "filerunwait x",
          "kelrun x",
          "kelrunwait x",
          "key 1",
          "key  a",
          "key a",
          "keyasc 65",
          "keyasc &h41",
          "keyasc 12.5",
          "key_ch_shift",
          "key_ch_alt",
          "key_ch_ctrl",
          "beep",
          "return",
          "beep",
          "code_end"});
    EXPECT_TRUE(menu.F_Run("*one"));
    EXPECT_EQ(platform.effects,
              (std::vector<std::string>{"spawn prog arg1", "spawn-wait my prog|a b", "key 49", "key 32", "key 97",
                                        "key 65", "key 65", "key 12", "toggle 16", "toggle 18", "query 17", "beep"}));
}

// A program that cannot be started leaves the menu a notice naming it (the last one of the block) and the
// block goes on; a block whose programs all start leaves none.
TEST_F(Kel6Interpreter, AProgramThatCannotStartLeavesANoticeAndTheBlockGoesOn) {
    platform.unstartable = {{"/nowhere/hpo4", "ファイルがありません"}, {"tools/ed", "実行が許可されていません"}};
    load({"*one", "exerun /nowhere/hpo4 x", "beep", "exerunwait tools/ed y", "beep", "return", "*two", "exerun ok"});
    EXPECT_TRUE(menu.F_Run("*one"));
    EXPECT_EQ(platform.effects,
              (std::vector<std::string>{"spawn /nowhere/hpo4 x", "beep", "spawn-wait tools/ed|y", "beep"}));
    EXPECT_EQ(menu.Notice, "「ed」を始められません: 実行が許可されていません");

    MenuDefinition fine(platform);
    fine.P_File = menu.P_File;
    fine.INI_Load();
    EXPECT_TRUE(fine.F_Run("*two"));
    EXPECT_EQ(fine.Notice, "");
}

TEST_F(Kel6Interpreter, KeysThatNameNoKeySendNothing) {
    load({"*one", "key", "key あ", "key ｱ", "key ☃", "keyasc 256", "keyasc -1", "keyasc 255.5", "keyasc 99999999999",
          "keyasc 1", "keyasc 7", "keyasc abc", "keyasc 255", "key \"\"", "beep"});
    EXPECT_TRUE(menu.F_Run("*one"));
    // ｱ is one byte in code page 932 (177, the media key "previous track"); "keyasc abc" reads as 0.
    EXPECT_EQ(platform.effects, (std::vector<std::string>{"key 177", "key 34", "beep"}));
    EXPECT_EQ(vk::codeOfKeyParameter("ｱ"), 177);
}

TEST_F(Kel6Interpreter, BlocksStopAtTheFirstLineThatIsNoCommand) {
    load({"*one", "beep", "rem a remark", "beep", "*two", "beep", "*one", "key 1", "*three", "beep"});
    EXPECT_TRUE(menu.F_Run("*one"));  // only the first "*one" runs; "rem" ends it
    EXPECT_EQ(platform.effects, std::vector<std::string>{"beep"});

    platform.effects.clear();
    EXPECT_TRUE(menu.F_Run("*three"));  // runs into "code_end"
    EXPECT_EQ(platform.effects, std::vector<std::string>{"beep"});

    platform.effects.clear();
    EXPECT_FALSE(menu.F_Run("*missing"));
    EXPECT_FALSE(menu.F_Run("*ONE"));  // lines are lower case: a label with capitals never matches
    EXPECT_EQ(platform.effects, std::vector<std::string>{});
}

TEST_F(Kel6Interpreter, TheChosenItemsWordIsTheDefaultLabel) {
    load({"*one", "beep", "return", "*two", "key 2", "return"});
    menu.DL_Index = 1;
    EXPECT_EQ(menu.F_RunWord(), "*one");
    EXPECT_TRUE(menu.F_Run(""));
    EXPECT_EQ(platform.effects, std::vector<std::string>{"beep"});

    menu.DL_Index = 2;  // "*Two" as stored: the lowered label "*two" does not match it
    EXPECT_EQ(menu.F_RunWord(), "*Two");
    EXPECT_FALSE(menu.F_Run(""));
}

TEST_F(Kel6Interpreter, ShiftLatchMakesACapital) {
    load({"*one", "key_ch_shift", "keyasc 65", "key_ch_shift"});
    EXPECT_TRUE(menu.F_Run("*one"));
    EXPECT_EQ(platform.effects, (std::vector<std::string>{"toggle 16", "key 65", "toggle 16"}));
    EXPECT_TRUE(platform.keysDown.empty());
}

TEST_F(Kel6Interpreter, SetfileAndOpenChangeTheFileOfThisObject) {
    writeSjisLines(dir.file("Other.ini"), {"[Kel6]", "Kel_Gc_Max=1", "[HM1.4]", "1_Text=other", "[DVC]", "\\1=*o"});
    load({"*one", "setfile " + dir.file("x.ini"), "open " + dir.file("Other.ini"), "beep"});
    EXPECT_TRUE(menu.F_Run("*one"));
    // The line was lowered on reading; the file is found whatever the case of its name.
    EXPECT_EQ(platform.effects,
              (std::vector<std::string>{"setfile " + dir.file("x.ini"), "load " + dir.file("Other.ini")}));
    EXPECT_EQ(menu.P_File, dir.file("Other.ini"));
    EXPECT_EQ(menu.itemCount(), 3);
    EXPECT_EQ(menu.F_GetPar_Text(3), "other");
    EXPECT_EQ(menu.commandLines(), (std::vector<std::string>{"*o", "code_end"}));
}

TEST_F(Kel6Interpreter, FileStackHolds98AndNeverLeavesItsSlots) {
    load({"*one", "neopen " + dir.file("a.ini"), "beep"});
    EXPECT_TRUE(menu.F_Run("*one"));  // neopen stops the block
    EXPECT_EQ(platform.effects, std::vector<std::string>{"load " + dir.file("a.ini")});
    EXPECT_EQ(menu.stackDepth(), 1);

    for (int i = 2; i <= 100; ++i) {
        bool inRange = menu.F_OpenStack("neopen", dir.file("f" + std::to_string(i) + ".ini"));
        EXPECT_EQ(inRange, i <= 98) << i;
    }
    EXPECT_EQ(menu.stackDepth(), 100);
    EXPECT_EQ(menu.P_File, dir.file("f98.ini"));

    platform.effects.clear();
    EXPECT_FALSE(menu.F_OpenStack("reopen", ""));  // 99: nothing loaded
    EXPECT_TRUE(menu.F_OpenStack("reopen", ""));   // 98
    EXPECT_EQ(menu.P_File, dir.file("f98.ini"));
    for (int depth = 97; depth >= 1; --depth) EXPECT_TRUE(menu.F_OpenStack("reopen", ""));
    EXPECT_EQ(menu.P_File, dir.file("a.ini"));
    EXPECT_FALSE(menu.F_OpenStack("reopen", ""));  // 0
    EXPECT_FALSE(menu.F_OpenStack("reopen", ""));  // -1
    EXPECT_EQ(menu.stackDepth(), -1);
    EXPECT_EQ(platform.effects.size(), 98u);
    EXPECT_FALSE(menu.F_OpenStack("neopen", dir.file("z.ini")));  // back to 0: still outside
    EXPECT_TRUE(menu.F_OpenStack("other", "x"));
}

}  // namespace
