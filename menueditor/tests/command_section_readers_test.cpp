// cmdpad and the launcher read the same "DVC" section: the launcher holds cmdpad's lines in lower case, up to and
// with the first "code_end" (one of its own where cmdpad's list ends before one); and lines cmdpad saves are the
// lines the launcher then runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "line_list.h"
#include "menu_definition.h"
#include "temp_folder.h"

namespace {

std::vector<std::string> cmdpadLines(const std::string& path) {
    MenuCommandLines dv;
    dv.Ini.P_File = path;
    dv.LinesLoad();
    EXPECT_TRUE(dv.LoadProblem.empty()) << dv.LoadProblem;
    return {dv.LineList.begin() + 1, dv.LineList.end()};
}

std::vector<std::string> launcherLines(const std::string& path) {
    MenuDefinition menu;
    menu.P_File = path;
    menu.INI_Load();
    return menu.commandLines();
}

// What the launcher holds of the lines cmdpad shows.
std::vector<std::string> heldByLauncher(const std::vector<std::string>& shown) {
    std::vector<std::string> held;
    for (const std::string& line : shown) {
        held.push_back(MenuDefinition::heldLine(line));
        if (held.back() == "code_end") return held;
    }
    held.push_back("code_end");
    return held;
}

TEST(CommandSectionReaders, TheLauncherHoldsWhatCmdpadShows) {
    struct Case {
        const char* name;
        const char* section;  // the lines of the file after "[DVC]"
    } cases[] = {
        {"a block and its end", "\\1=*game\r\n\\2=exerunwait hop4\r\n\\3=return\r\n\\4=code_end\r\n"},
        {"no end: the list ends at the gap", "\\1=*game\r\n\\2=beep\r\n\\4=return\r\n"},
        {"capitals, the end in capitals", "\\1=*Game\r\n\\2=Key_Ch_Shift\r\n\\3=CODE_END\r\n\\4=beep\r\n"},
        {"blanks round a value, an empty line", "\\1=  beep  \r\n\\2=\r\n\\3=return\r\n"},
        {"keys in another order", "\\2=beep\r\n\\1=*b\r\n\\3=code_end\r\n"},
        {"no lines", ""},
    };
    TempFolder dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.file("m.ini");
        writeBytes(path, std::string("[Kel6]\r\nKel_Gc_Max=0\r\n[DVC]\r\n") + c.section + "[Later]\r\nx=1\r\n");
        EXPECT_EQ(launcherLines(path), heldByLauncher(cmdpadLines(path)));
    }
}

TEST(CommandSectionReaders, LinesCmdpadSavesAreTheLinesTheLauncherRuns) {
    TempFolder dir;
    const std::string path = dir.file("m.ini");
    writeBytes(path, "[DVC]\r\n\\1=*old\r\n\\2=beep\r\n\\3=return\r\n\\4=code_end\r\n\\5=left\r\n");
    MenuCommandLines dv;
    dv.Ini.P_File = path;
    dv.LinesLoad();
    dv.LinesClear();
    for (const char* line : {"*game", "ExeRunWait hop4 草原", "return", "code_end"}) dv.LinesAdd(line);
    std::string why;
    ASSERT_TRUE(dv.LinesSave(&why)) << why;
    EXPECT_EQ(launcherLines(path), (std::vector<std::string>{"*game", "exerunwait hop4 草原", "return", "code_end"}));
}

}  // namespace
