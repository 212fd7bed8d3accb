// Which file the editor works on, from its command line.
#include <gtest/gtest.h>

#include <filesystem>

#include "line_list.h"
#include "program_path.h"
#include "settings_file.h"
#include "temp_folder.h"

namespace {

TEST(CmdpadMenuFileFromArgumentsTest, ArgumentsAreJoinedAndTakenWhole) {
    struct Case {
        std::vector<std::string> arguments;
        std::string file;
    } cases[] = {
        {{}, "default.ini"},
        {{""}, "default.ini"},
        {{"index.ini"}, "index.ini"},
        {{"my", "menu.ini"}, "my menu.ini"},
        {{"\"C:/menus/index.ini\""}, "\"C:/menus/index.ini\""},
        {{" index.ini "}, " index.ini "},
        {{"メニュー.ini"}, "メニュー.ini"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MenuFileFromArguments(c.arguments, "default.ini"), c.file) << testing::PrintToString(c.arguments);
}

TEST(CmdpadStartUpTest, WithoutArgumentsTheFileBesideTheProgramIsRead) {
    const std::string beside = program::folder() + "/" + program::baseName() + ".ini";
    writeBytes(beside, "[DVC]\r\n\\1=beep\r\n\\2=return\r\n");
    MenuCommandLines dv;
    dv.StartUp({});
    std::filesystem::remove(beside);
    EXPECT_EQ(dv.Ini.P_File, beside);
    EXPECT_EQ(dv.Ini.P_Label, "DVC");
    EXPECT_EQ(dv.LineCount, 2);
}

TEST(CmdpadStartUpTest, QuotesArePartOfTheFileName) {
    TempFolder folder;
    writeBytes(folder.file("index.ini"), "[DVC]\r\n\\1=beep\r\n");
    const auto cwd = std::filesystem::current_path();
    std::filesystem::current_path(folder.file(""));

    MenuCommandLines quoted;
    quoted.StartUp({"\"index.ini\""});
    EXPECT_EQ(quoted.Ini.P_File, "\"index.ini\"");
    EXPECT_EQ(quoted.LineCount, 0);
    quoted.LinesAdd("return");
    EXPECT_TRUE(quoted.LinesSave());

    MenuCommandLines plain;
    plain.StartUp({"index.ini"});
    std::filesystem::current_path(cwd);

    EXPECT_EQ(plain.LineCount, 1);
    EXPECT_EQ(plain.LineList[1], "beep");
    // The quoted name was a file of its own.
    EXPECT_TRUE(std::filesystem::exists(folder.file("\"index.ini\"")));
}

}  // namespace
