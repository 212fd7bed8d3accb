// The line list against real menu files in a temporary folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <optional>

#include "line_list.h"
#include "line_text.h"
#include "not_shift_jis.h"
#include "settings_file.h"
#include "sjis.h"
#include "temp_folder.h"
#include "vbtext.h"

namespace {

std::vector<std::string> linesOf(const MenuCommandLines& dv) {
    return {dv.LineList.begin() + 1, dv.LineList.begin() + 1 + dv.LineCount};
}

class CmdpadLineListTest : public ::testing::Test {
protected:
    TempFolder folder;
    std::string menu = folder.file("index.ini");
    MenuCommandLines dv;

    void SetUp() override { dv.Ini.P_File = menu; }
    void writeMenu(const std::string& utf8) { writeBytes(menu, sjis::encode(utf8)); }
    std::string valueOf(int n) { return dv.Ini.Get_iniSTR(MenuCommandLines::LineKey(n), "<missing>"); }
};

TEST_F(CmdpadLineListTest, LoadStopsAtTheFirstGapOrAtALineThatReadsMiss) {
    writeMenu("[DVC]\r\n\\1=rem 一\r\n\\2=*game\r\n\\3=exerunwait hop4\r\n\\4=\r\n\\5=return\r\n\\7=beep\r\n");
    dv.LinesLoad();
    EXPECT_EQ(dv.LineCount, 5);
    EXPECT_EQ(linesOf(dv), (std::vector<std::string>{"rem 一", "*game", "exerunwait hop4", "", "return"}));
    EXPECT_EQ(dv.LineList.size(), 6u);

    writeMenu("[DVC]\r\n\\1=beep\r\n\\2=miss\r\n\\3=return\r\n");
    dv.LinesLoad();
    EXPECT_EQ(linesOf(dv), std::vector<std::string>{"beep"});

    // Only the exact text ends the list.
    writeMenu("[DVC]\r\n\\1=Miss\r\n\\2=miss x\r\n");
    dv.LinesLoad();
    EXPECT_EQ(dv.LineCount, 2);
}

TEST_F(CmdpadLineListTest, MissingFileOrSectionLoadsNoLines) {
    dv.LinesAdd("left over");
    dv.LinesLoad();
    EXPECT_EQ(dv.LineCount, 0);
    writeMenu("[Kel6]\r\nGType=Gx\r\n");
    dv.LinesLoad();
    EXPECT_EQ(dv.LineCount, 0);
}

TEST_F(CmdpadLineListTest, SavingFewerLinesLeavesTheLaterKeysInPlace) {
    writeMenu("[DVC]\r\n\\1=a\r\n\\2=b\r\n\\3=c\r\n\\4=d\r\n\\5=e\r\n");
    dv.LinesLoad();
    dv.LinesClear();
    for (const char* line : {"rem 新しい", "*x", "beep"}) dv.LinesAdd(line);
    ASSERT_TRUE(dv.LinesSave());

    MenuCommandLines again;
    again.Ini.P_File = menu;
    again.LinesLoad();
    EXPECT_EQ(linesOf(again), (std::vector<std::string>{"rem 新しい", "*x", "beep", "d", "e"}));
}

TEST_F(CmdpadLineListTest, EmptyBoxSavesAnEmptyFirstLine) {
    writeMenu("[DVC]\r\n\\1=a\r\n\\2=b\r\n");
    dv.LinesLoad();
    dv.LinesClear();
    for (const std::string& line : SplitLines("")) dv.LinesAdd(line);
    ASSERT_TRUE(dv.LinesSave());
    EXPECT_EQ(valueOf(1), "");
    EXPECT_EQ(valueOf(2), "b");
}

TEST_F(CmdpadLineListTest, EmptyLineBetweenTwoLineBreaksRoundTrips) {
    for (const std::string& line : SplitLines("beep\r\n\r\nreturn\r\n")) dv.LinesAdd(line);
    ASSERT_TRUE(dv.LinesSave());
    MenuCommandLines again;
    again.Ini.P_File = menu;
    again.LinesLoad();
    EXPECT_EQ(linesOf(again), (std::vector<std::string>{"beep", "", "return"}));
}

TEST_F(CmdpadLineListTest, SavedValuesArePaddedAndTheFileIsCreated) {
    dv.LinesAdd("beep");
    ASSERT_TRUE(dv.LinesSave());
    EXPECT_EQ(readBytes(menu), "[DVC]\r\n\\1=beep" + std::string(251, ' ') + "\r\n");
}

// Lines the format cannot hold unchanged (blanks at the ends, more than 254 bytes, characters
// outside Shift-JIS) are saved as well as the format allows, and that counts as saved.
TEST_F(CmdpadLineListTest, LinesTheFormatShortensStillCountAsSaved) {
    const std::string longLine = std::string(200, 'a') + std::string(60, 'b');
    const std::string longJapanese = std::string(253, 'x') + "あい";
    struct Case {
        std::string line, readBack;
    } cases[] = {
        {"  beep  ", "beep"},
        {"\tkey a", "key a"},
        {longLine, longLine.substr(0, 254)},
        {longJapanese, std::string(253, 'x')},
        {"rem 😀", "rem ?"},
        {"   ", ""},
    };
    for (const Case& c : cases) {
        dv.LinesClear();
        dv.LinesAdd(c.line);
        EXPECT_TRUE(dv.LinesSave()) << c.line;
        EXPECT_EQ(valueOf(1), c.readBack) << c.line;
    }
}

// A stored line longer than the reader keeps is cut at 254 bytes; where the cut leaves a blank at its end, the
// line is held without it, so that saving and loading give the lines cmdpad showed.
TEST_F(CmdpadLineListTest, ALineCutByTheReaderLoadsAsItSavesAndLoadsAgain) {
    const std::string stored = "rem " + std::string(249, 'a') + " " + std::string(40, 'b');  // byte 254 is a blank
    writeBytes(menu, "[DVC]\r\n\\1=" + stored + "\r\n\\2=return\r\n");
    dv.LinesLoad();
    ASSERT_EQ(dv.LineCount, 2);
    EXPECT_EQ(dv.LineList[1], stored.substr(0, 253));
    ASSERT_TRUE(dv.LinesSave());
    MenuCommandLines again;
    again.Ini.P_File = menu;
    again.LinesLoad();
    EXPECT_EQ(again.LineList, dv.LineList);
}

TEST_F(CmdpadLineListTest, FileThatCannotBeWrittenIsReported) {
    dv.Ini.P_File = folder.file("no such folder/index.ini");
    dv.LinesAdd("beep");
    std::string why;
    EXPECT_FALSE(dv.LinesSave(&why));
    EXPECT_NE(why.find("フォルダがありません"), std::string::npos) << why;

    // A folder standing where the file should be.
    std::filesystem::create_directory(menu);
    dv.Ini.P_File = menu;
    EXPECT_FALSE(dv.LinesSave(&why));
    EXPECT_FALSE(why.empty());
}

// A menu file as the launcher writes it back: every other section and key stays byte for byte.
TEST_F(CmdpadLineListTest, OtherSectionsStayByteForByte) {
    C_loINI3 kel;
    kel.Pr_IniFile = menu;
    kel.Pr_IniLabel = "Kel6";
    kel.Set_iniSTR("Test", "test");
    kel.Set_iniLONG("Interval1", 3000);
    kel.Set_iniSTR("Gtype", "Gx");
    kel.Set_iniLONG("Kel_Gc_Max", 2);
    kel.Pr_IniLabel = "HM1.4";
    kel.Set_iniBOOL("1_Set", vb::True);
    kel.Set_iniSTR("1_Text", "ゲーム");
    kel.Set_iniSTR("1_DVC", "*game");
    kel.Pr_IniLabel = "DVC";
    for (auto [key, line] :
         {std::pair{"\\1", "*game"}, {"\\2", "exerunwait hop4"}, {"\\3", "return"}, {"\\4", "code_end"}})
        kel.Set_iniSTR(key, line);
    kel.Pr_IniLabel = "Later";
    kel.Set_iniSTR("after", "stays");
    const std::string before = readBytes(menu);

    dv.LinesLoad();
    ASSERT_EQ(dv.LineCount, 4);
    dv.LineList[2] = "exerunwait hop4 草原２";
    dv.LinesAdd("rem 追加");
    ASSERT_TRUE(dv.LinesSave());
    const std::string after = readBytes(menu);

    // Everything outside the command section is unchanged.
    auto outsideDvc = [](const std::string& bytes) {
        size_t start = bytes.find("[DVC]");
        size_t end = bytes.find("[Later]");
        return bytes.substr(0, start) + bytes.substr(end);
    };
    EXPECT_EQ(outsideDvc(after), outsideDvc(before));

    // The launcher reads its settings and the new command lines up to "code_end".
    kel.Pr_IniLabel = "Kel6";
    EXPECT_EQ(kel.Get_iniLONG("Interval1", 2000), 3000);
    EXPECT_EQ(kel.Get_iniSTR("GType", ""), "Gx");
    kel.Pr_IniLabel = "HM1.4";
    EXPECT_EQ(kel.Get_iniSTR("1_Text", ""), "ゲーム");
    kel.Pr_IniLabel = "DVC";
    EXPECT_EQ(kel.Get_iniSTR("\\2", "code_end"), "exerunwait hop4 草原２");
    EXPECT_EQ(kel.Get_iniSTR("\\4", "code_end"), "code_end");
    EXPECT_EQ(kel.Get_iniSTR("\\5", "code_end"), "rem 追加");
}

// FileSave writes all lines in one pass over the file: the bytes must be exactly those of writing the
// lines one by one through the settings class, whatever the file looks like.
TEST_F(CmdpadLineListTest, OneSaveGivesTheBytesOfLineByLineWrites) {
    std::string garbage;
    for (int i = 0; i < 400; ++i) garbage.push_back(static_cast<char>((i * 53 + 7) % 256));
    const std::vector<std::pair<const char*, std::optional<std::string>>> files = {
        {"missing", std::nullopt},
        {"empty", ""},
        {"no command section", "[Kel6]\r\nGType=Gx\r\n[HM1.4]\r\n1_Text=a\r\n"},
        {"LF ends, no final end", "[dvc]\n\\1=beep\n\\2=return"},
        {"lone CR at the end", "[DVC]\r\n\\1=beep\r"},
        {"keys out of order, comments and blanks closing the section",
         "[DVC]\r\n\\3=c\r\n; note\r\n\\1=a\r\n\r\n; next\r\n[Later]\r\nx=1\r\n"},
        {"two command sections, spelling of keys and section", "[Dvc]\r\n \\1 =a\r\n[DVC]\r\n\\2=b\r\n"},
        {"more keys than lines", "[DVC]\r\n\\1=1\r\n\\2=2\r\n\\3=3\r\n\\4=4\r\n\\5=5\r\n"},
        {"garbage", garbage + "\r\n[DVC]\r\n\\1=ok"},
    };
    const std::vector<std::vector<std::string>> lineLists = {
        {"*game", "exerunwait hop4 草原２", "return", "code_end"},
        {""},
        {"  blanks  ", std::string(300, 'x'), "ａｂｃ", "", "miss"},
        {"a line with a\rcarriage return", "after it"},
    };
    for (const auto& [name, bytes] : files) {
        for (const std::vector<std::string>& lines : lineLists) {
            SCOPED_TRACE(std::string(name) + " / " + lines.front());
            const std::string oneByOne = folder.file("one-by-one.ini");
            std::filesystem::remove(oneByOne);
            std::filesystem::remove(menu);
            if (bytes) {
                writeBytes(oneByOne, *bytes);
                writeBytes(menu, *bytes);
            }
            C_INI3b reference;
            reference.P_File = oneByOne;
            reference.P_Label = "DVC";
            for (size_t n = 0; n < lines.size(); ++n)
                reference.Set_iniSTR(MenuCommandLines::LineKey(static_cast<int32_t>(n + 1)), lines[n]);

            dv.LinesClear();
            for (const std::string& line : lines) dv.LinesAdd(line);
            const bool refusedLine = lines.front().find('\r') != std::string::npos;
            EXPECT_EQ(dv.LinesSave(), !refusedLine);  // a line the format cannot hold is reported
            EXPECT_EQ(readBytes(menu), readBytes(oneByOne));
        }
    }
}

// Lines holding bytes that are not Shift-JIS, as cmdpad writes them (padded to 255 characters): loaded and
// saved with one more line, every byte of the file stays as it was.
TEST_F(CmdpadLineListTest, BytesThatAreNotShiftJisSurviveLoadAndSave) {
    auto padded = [](const std::string& bytes) {
        return bytes + std::string(static_cast<size_t>(255 - vb::Len(sjis::decodeKeepingBytes(bytes))), ' ');
    };
    for (const NotShiftJisCase& c : notShiftJisValues()) {
        SCOPED_TRACE(c.name);
        const std::string lines = "[DVC]\r\n\\1=" + padded(c.bytes) + "\r\n\\2=" + padded("rem " + c.bytes) + "\r\n";
        const std::string after = "; " + c.bytes + "\r\n[Later]\r\nx=" + c.bytes + "\r\n";
        writeBytes(menu, lines + after);
        dv.LinesLoad();
        ASSERT_EQ(dv.LineCount, 2);
        EXPECT_EQ(dv.LineList[1], sjis::decodeKeepingBytes(c.bytes));
        dv.LinesAdd("beep");
        ASSERT_TRUE(dv.LinesSave());
        EXPECT_EQ(readBytes(menu), lines + "\\3=" + padded("beep") + "\r\n" + after);
    }
}

// Loading reads the file once per line; a file with bytes that are not Shift-JIS is still named only once.
TEST_F(CmdpadLineListTest, AFileWithBytesThatAreNotShiftJisIsNamedOnce) {
    writeBytes(menu,
               "[DVC]\r\n\\1=beep\r\n\\2=rem \x81"
               "1\r\n\\3=return\r\n");
    testing::internal::CaptureStderr();
    dv.LinesLoad();
    ASSERT_TRUE(dv.LinesSave());
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(dv.LineCount, 3);
    EXPECT_NE(said.find(menu + ", line 3: "), std::string::npos) << said;
    EXPECT_EQ(said.find("UTF-8"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

TEST(CmdpadLineKeyTest, KeyIsABackslashAndTheNumber) {
    EXPECT_EQ(MenuCommandLines::LineKey(1), "\\1");
    EXPECT_EQ(MenuCommandLines::LineKey(10), "\\10");
    EXPECT_EQ(MenuCommandLines::LineKey(9999), "\\9999");
}

TEST(CmdpadSplitLinesTest, CrLfEndsALineAndALoneCrOrLfStaysInside) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {""}},
        {"\r\n", {""}},
        {"beep", {"beep"}},
        {"beep\r\nreturn\r\n", {"beep", "return"}},
        {"beep\r\nreturn", {"beep", "return"}},
        {"a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"a\rb\r\nc\nd\r\n", {"a\rb", "c\nd"}},
        {"a\r\r\n", {"a\r"}},
        {"a\n\r\n", {"a\n"}},
        {"a\r\n\r\n", {"a", ""}},
    };
    for (const Case& c : cases) EXPECT_EQ(SplitLines(c.text), c.lines) << testing::PrintToString(c.text);
}

TEST(CmdpadJoinLinesTest, EveryLineEndsWithCrLfAndEntryZeroIsNoLine) {
    EXPECT_EQ(JoinLines({""}), "");
    EXPECT_EQ(JoinLines({"ignored", "beep", "", "return"}), "beep\r\n\r\nreturn\r\n");
    // What the box shows is read back as the same lines.
    std::vector<std::string> lines{"", "a\rb", "", "c"};
    std::vector<std::string> back = SplitLines(JoinLines(lines));
    EXPECT_EQ(back, std::vector<std::string>(lines.begin() + 1, lines.end()));
}

// A pipe, a device or a file over the limit at the path: nothing is read (a pipe held cmdpad before any window),
// LoadProblem names the file, and a save is refused rather than putting lines that were never read over it.
TEST_F(CmdpadLineListTest, WhatCannotBeReadIsNamedAndNeverSavedOver) {
    ASSERT_EQ(::mkfifo(folder.file("pipe.ini").c_str(), 0644), 0);
    std::filesystem::create_symlink("/dev/zero", folder.file("zero.ini"));
    writeBytes(folder.file("huge.ini"), "[DVC]\r\n\\1=beep\r\n");
    std::filesystem::resize_file(folder.file("huge.ini"), 17 * 1024 * 1024);
    for (const char* name : {"pipe.ini", "zero.ini", "huge.ini"}) {
        SCOPED_TRACE(name);
        MenuCommandLines dv;
        dv.StartUp({folder.file(name)});
        EXPECT_EQ(dv.LineCount, 0);
        EXPECT_NE(dv.LoadProblem.find(name), std::string::npos) << dv.LoadProblem;
        dv.LinesAdd("beep");
        std::string why;
        EXPECT_FALSE(dv.LinesSave(&why));
        EXPECT_FALSE(why.empty());
    }
    EXPECT_EQ(std::filesystem::file_size(folder.file("huge.ini")), 17u * 1024 * 1024);
}

}  // namespace
