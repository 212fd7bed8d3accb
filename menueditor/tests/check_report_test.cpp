// Reading what `kel6 --check` prints: each problem tied to the item it is about, on lines written here for the
// reader's edge cases and on the launcher's own report.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "check_report.h"
#include "menu_document.h"
#include "program_run.h"
#include "temp_folder.h"

using namespace menupen;

TEST(CheckReport, ProblemsAreTiedToTheirItems) {
    MenuState state;
    state.items = {{"a", "", "", "*a", ""}, {"b", "", "", "*b", ""}, {"c", "", "", "stop", ""}};
    // Lines: 1 *a, 2 beep, 3 return, 4 *b, 5 exerunwait nothing, 6 return, 7 code_end.
    cutIntoBlocks(state, {"*a", "beep", "return", "*b", "exerunwait nothing", "return", "code_end"});

    const std::string output =
        "2_DVC: ラベル「*b」が [DVC] にありません\n"
        "\\5: プログラム「nothing」が見つかりません\r\n"
        "DVC_2: 行の問題\n"
        "GType: 画面の種類「Hz」はありません\n"
        "\n"
        "9_Bmp: 絵が読めません\n"
        "a line without a key\n";
    const std::vector<CheckProblem> problems = parseCheckOutput(output, state);
    struct Expected {
        std::string key;
        int item;
    };
    const std::vector<Expected> expected = {{"2_DVC", 1},  {"\\5", 1},    {"DVC_2", 0},
                                            {"GType", -1}, {"9_Bmp", -1}, {"", -1}};
    ASSERT_EQ(problems.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(problems[i].key, expected[i].key);
        EXPECT_EQ(problems[i].item, expected[i].item);
    }
    EXPECT_EQ(problems[1].message, "プログラム「nothing」が見つかりません");
    EXPECT_EQ(problems[5].message, "a line without a key");
}

// The launcher's own report on a menu menupen wrote: every problem it names lands on the item it is about, so the
// editor and the launcher cannot drift apart on how a problem's key is written.
TEST(CheckReport, TheLaunchersOwnReportIsTiedToTheItemsItNames) {
    TempFolder folder;
    MenuState state;
    state.settings.gtype = "Hz";                            // no such screen: a problem of the whole menu
    state.items = {{"あそぶ", "", "", "*a", ""},            // its block starts a program that is nowhere
                   {"うた", "", "", "*b", ""},              // names a block that is not there
                   {"え", "missing.bmp", "", "stop", ""}};  // a picture that cannot be read
    cutIntoBlocks(state, {"*a", "beep", "exerunwait no-such-program-anywhere", "return", "code_end"});
    const std::vector<std::string> lines = joinedLines(state);
    const int programLine =
        static_cast<int>(std::find(lines.begin(), lines.end(), "exerunwait no-such-program-anywhere") - lines.begin()) +
        1;
    const std::string menu = folder.file("menu.ini");
    writeBytes(menu, MenuDocument::fresh(state).bytesFor(menu));

    ProgramRunOptions options;
    options.workingFolder = folder.path();
    options.env = {{"HOME", folder.path()}, {"XDG_CONFIG_HOME", folder.file("config")}, {"PATH", folder.path()}};
    const ProgramRun run = runProgram({KEL6_PROGRAM, "--check", menu}, options, folder.path(), "check");
    ASSERT_EQ(run.status, 1) << run.out << run.err;

    const std::vector<CheckProblem> problems = parseCheckOutput(run.out, state);
    std::map<std::string, int> itemOfKey;
    for (const CheckProblem& p : problems) {
        EXPECT_FALSE(p.key.empty()) << "a line without a key: " << p.message;
        EXPECT_FALSE(p.message.empty()) << p.key;
        itemOfKey[p.key] = p.item;
    }
    const std::map<std::string, int> expected = {
        {"Gtype", -1}, {"\\" + std::to_string(programLine), 0}, {"2_DVC", 1}, {"3_Bmp", 2}};
    EXPECT_EQ(itemOfKey, expected) << run.out;
}
