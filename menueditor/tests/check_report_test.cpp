// Reading what `kel6 --check` prints: each problem tied to the item it is about.
#include <gtest/gtest.h>

#include "check_report.h"

using namespace menupen;

TEST(CheckReport, ProblemsAreTiedToTheirItems) {
    MenuState state;
    state.items = {{"a", "", "", "*a"}, {"b", "", "", "*b"}, {"c", "", "", "stop"}};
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
