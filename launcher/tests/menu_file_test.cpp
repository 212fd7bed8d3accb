// The menu definition file: what INI_Load reads, what INI_Save writes back, and bad files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <fstream>

#include "kel6_test_files.h"
#include "menu_definition.h"
#include "not_shift_jis.h"
#include "sjis.h"

namespace {

MenuDefinition loaded(const std::string& path) {
    MenuDefinition menu;
    menu.P_File = path;
    menu.INI_Load();
    return menu;
}

// The file's lines with the blank padding of written values removed.
std::vector<std::string> trimmedLines(const std::string& path) {
    std::vector<std::string> lines = readSjisLines(path);
    for (std::string& l : lines) l.erase(l.find_last_not_of(' ') + 1);
    return lines;
}

const std::vector<std::string> kExample = {
    "[Kel6]",      "Interval1=3000", "GType=Gx",      "Kel_Gc_Max=2", "Kel_Gc_X=2",
    "Kel_Gc_Y=1",  "[HM1.4]",        "1_Text=ゲーム", "1_DVC=*game",  "1_X=5",
    "2_Text=終了", "2_DVC=stop",     "[DVC]",         "\\1=*game",    "\\2=exerunwait hop4.exe",
    "\\3=return",  "\\4=code_end",
};

// The example menu with `kel6Lines` in its [Kel6] section, right after Interval1.
void writeExampleWith(const std::string& path, const std::vector<std::string>& kel6Lines) {
    std::vector<std::string> lines = {"[Kel6]", "Interval1=3000"};
    lines.insert(lines.end(), kel6Lines.begin(), kel6Lines.end());
    lines.insert(lines.end(), kExample.begin() + 2, kExample.end());
    writeSjisLines(path, lines);
}

TEST(Kel6MenuFile, MissingFileReadsDefaultsAndTheFirstSaveCreatesIt) {
    TempFolder dir;
    const std::string path = dir.file("index.ini");
    MenuDefinition menu = loaded(path);
    EXPECT_EQ(menu.Kel_Interval1, 2000);
    EXPECT_EQ(menu.Kel_GType, "");
    EXPECT_EQ(menu.Kel_Gc_Max, 6);
    EXPECT_EQ(menu.Kel_Gc_X, 3);
    EXPECT_EQ(menu.Kel_Gc_Y, 2);
    EXPECT_EQ(menu.itemCount(), 6);
    EXPECT_EQ(menu.DL_Index, 0);
    EXPECT_EQ(menu.commandLines(), std::vector<std::string>{"code_end"});

    menu.INI_Save();
    std::vector<std::string> expected = {
        "[Kel6]", "Test=test", "Interval1=2000", "Gtype=", "Kel_Gc_Max=6", "Kel_Gc_X=3", "Kel_Gc_Y=2", "[HM1.4]"};
    for (int n = 1; n <= 6; ++n) {
        for (const char* field : {"Set=True", "Bmp=", "BmpSet=", "DVC=", "Text="}) {
            expected.push_back(std::to_string(n) + "_" + field);
        }
    }
    expected.insert(expected.end(), {"[DVC]", "\\1=code_end"});
    EXPECT_EQ(trimmedLines(path), expected);

    // Every written value is padded to 255 characters, as the settings class writes it.
    std::vector<std::string> raw = readSjisLines(path);
    EXPECT_EQ(raw[1], "Test=test" + std::string(251, ' '));
}

TEST(Kel6MenuFile, ExampleMenuIsReadAndNormalisedOnSave) {
    TempFolder dir;
    const std::string path = dir.file("menu.ini");
    writeSjisLines(path, kExample);
    MenuDefinition menu = loaded(path);
    EXPECT_EQ(menu.Kel_Interval1, 3000);
    EXPECT_EQ(menu.Kel_GType, "Gx");
    EXPECT_EQ(menu.itemCount(), 2);
    EXPECT_EQ(menu.F_GetPar_Text(1), "ゲーム");
    EXPECT_EQ(menu.F_GetPar_Command(1), "*game");
    EXPECT_EQ(menu.F_GetPar_Text(2), "終了");
    EXPECT_EQ(menu.F_GetPar_Command(2), "stop");
    EXPECT_EQ(menu.commandLines(), (std::vector<std::string>{"*game", "exerunwait hop4.exe", "return", "code_end"}));

    // The key "Gtype" written back keeps the file's spelling "GType".
    menu.INI_Save();
    EXPECT_EQ(trimmedLines(path), (std::vector<std::string>{"[Kel6]",        "Interval1=3000",
                                                            "GType=Gx",      "Kel_Gc_Max=2",
                                                            "Kel_Gc_X=2",    "Kel_Gc_Y=1",
                                                            "Test=test",     "[HM1.4]",
                                                            "1_Text=ゲーム", "1_DVC=*game",
                                                            "1_X=5",         "2_Text=終了",
                                                            "2_DVC=stop",    "1_Set=True",
                                                            "1_Bmp=",        "1_BmpSet=",
                                                            "2_Set=True",    "2_Bmp=",
                                                            "2_BmpSet=",     "[DVC]",
                                                            "\\1=*game",     "\\2=exerunwait hop4.exe",
                                                            "\\3=return",    "\\4=code_end"}));

    // Reading the normalised file again gives the same menu, and saving it changes nothing more.
    MenuDefinition again = loaded(path);
    EXPECT_EQ(again.commandLines(), menu.commandLines());
    EXPECT_EQ(again.F_GetPar_Text(1), "ゲーム");
    std::vector<std::string> before = readSjisLines(path);
    again.INI_Save();
    EXPECT_EQ(readSjisLines(path), before);
}

// Command lists: where they end, and lower case.
struct ListCase {
    const char* name;
    std::vector<std::string> dvcSection;
    std::vector<std::string> heldLines;
};

void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

class CommandList : public testing::TestWithParam<ListCase> {};

TEST_P(CommandList, EndsAndIsLowerCased) {
    TempFolder dir;
    const std::string path = dir.file("m.ini");
    std::vector<std::string> file = {"[DVC]"};
    file.insert(file.end(), GetParam().dvcSection.begin(), GetParam().dvcSection.end());
    writeSjisLines(path, file);
    MenuDefinition menu = loaded(path);
    EXPECT_EQ(menu.commandLines(), GetParam().heldLines);

    // Written back as held, ending with an explicit "code_end" line.
    menu.INI_Save();
    std::vector<std::string> lines = trimmedLines(path);
    auto dvc = std::find(lines.begin(), lines.end(), "[DVC]");
    ASSERT_NE(dvc, lines.end());
    for (size_t i = 0; i < GetParam().heldLines.size(); ++i) {
        std::string key = "\\" + std::to_string(i + 1) + "=";
        auto line = std::find_if(dvc, lines.end(), [&](const std::string& l) { return l.rfind(key, 0) == 0; });
        ASSERT_NE(line, lines.end()) << key;
        EXPECT_EQ(line->substr(key.size()), GetParam().heldLines[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(Kel6MenuFile, CommandList,
                         testing::Values(ListCase{"GapEndsTheList",
                                                  {"\\1=*a", "\\2=beep", "\\3=return", "\\5=beep"},
                                                  {"*a", "beep", "return", "code_end"}},
                                         ListCase{"CapitalsAreLowered",
                                                  {"\\1=*Start", "\\2=KeyAsc 65", "\\3=EXERUN Hop4 草原２"},
                                                  {"*start", "keyasc 65", "exerun hop4 草原２", "code_end"}},
                                         ListCase{"CodeEndInCapitalsEndsTheList",
                                                  {"\\1=a", "\\2=b", "\\3=c", "\\4=d", "\\5=CODE_END", "\\6=beep"},
                                                  {"a", "b", "c", "d", "code_end"}},
                                         ListCase{"EmptyValueIsALineNotTheEnd",
                                                  {"\\1=*a", "\\2=", "\\3=beep"},
                                                  {"*a", "", "beep", "code_end"}},
                                         ListCase{"EmptySectionIsOneClosingLine", {}, {"code_end"}}),
                         [](const testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

TEST(Kel6MenuFile, ZeroItemsWritesNoItemSectionAndLeavesHigherItemsAlone) {
    TempFolder dir;
    const std::string path = dir.file("m.ini");
    writeSjisLines(path, {"[Kel6]", "Kel_Gc_Max=0"});
    MenuDefinition none = loaded(path);
    EXPECT_EQ(none.itemCount(), 0);
    none.INI_Save();
    std::vector<std::string> lines = trimmedLines(path);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "[HM1.4]"), 0);

    writeSjisLines(path, {"[Kel6]", "Kel_Gc_Max=1", "[HM1.4]", "1_Text=one", "2_Text=two", "2_DVC=*two"});
    MenuDefinition one = loaded(path);
    EXPECT_EQ(one.itemCount(), 1);
    EXPECT_EQ(one.F_GetPar_Text(2), "");
    one.INI_Save();
    lines = trimmedLines(path);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "2_Text=two"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "2_DVC=*two"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "2_Set=True"), 0);
}

TEST(Kel6MenuFile, ItemNumbersOutsideTheListReadAsEmptyItems) {
    TempFolder dir;
    writeSjisLines(dir.file("m.ini"), kExample);
    MenuDefinition menu = loaded(dir.file("m.ini"));
    for (int32_t n : {0, -1, 3, 1000, INT32_MIN, INT32_MAX}) {
        std::string bmp = "x", set = "x", command = "x";
        menu.Get_Par(n, bmp, set, command);
        EXPECT_EQ(bmp + set + command, "") << n;
        EXPECT_EQ(menu.F_GetPar_Text(n), "") << n;
        EXPECT_EQ(menu.F_GetPar_Command(n), "") << n;
        menu.DL_Index = n;
        EXPECT_EQ(menu.F_RunWord(), "") << n;
    }
    menu.DL_Index = 2;
    EXPECT_EQ(menu.F_RunWord(), "stop");
}

TEST(Kel6MenuFile, ASecondLoadAppendsItemsAndReplacesTheLines) {
    TempFolder dir;
    writeSjisLines(dir.file("a.ini"), kExample);
    writeSjisLines(dir.file("b.ini"), {"[Kel6]", "Kel_Gc_Max=1", "[HM1.4]", "1_Text=B", "[DVC]", "\\1=*b"});
    MenuDefinition menu = loaded(dir.file("a.ini"));
    menu.P_File = dir.file("b.ini");
    menu.INI_Load();
    EXPECT_EQ(menu.itemCount(), 3);
    EXPECT_EQ(menu.Kel_Gc_Max, 1);
    EXPECT_EQ(menu.F_GetPar_Text(1), "ゲーム");
    EXPECT_EQ(menu.F_GetPar_Text(3), "B");
    EXPECT_EQ(menu.commandLines(), (std::vector<std::string>{"*b", "code_end"}));
}

TEST(Kel6MenuFile, ASectionOf2000LinesWithoutCodeEndHolds999AndLosesNothing) {
    TempFolder dir;
    const std::string path = dir.file("long.ini");
    std::vector<std::string> file = {"[DVC]"};
    for (int n = 1; n <= 2000; ++n) file.push_back("\\" + std::to_string(n) + "=beep " + std::to_string(n));
    writeSjisLines(path, file);
    MenuDefinition menu = loaded(path);
    ASSERT_EQ(menu.commandLines().size(), 999u);
    EXPECT_EQ(menu.commandLines().back(), "beep 999");
    EXPECT_EQ(std::count(menu.commandLines().begin(), menu.commandLines().end(), "code_end"), 0);

    menu.INI_Save();
    std::vector<std::string> lines = trimmedLines(path);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "\\999=beep 999"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "\\1000=beep 1000"), 1);  // beyond the list: left alone
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "\\1000=code_end"), 0);

    // A block that runs into the end of such a list stops there.
    EXPECT_TRUE(menu.F_Run("beep 998"));
}

// "Speak" is read like the other settings and never written: the line stays as the author wrote it, and a
// file without one gets none, so a menu written before speech existed is normalised exactly as before.
TEST(Kel6MenuFile, SpeakIsReadButNeverWritten) {
    struct Case {
        std::vector<std::string> speakLines;  // as they stand in [Kel6]
        int32_t expected;
    };
    const std::vector<Case> cases = {
        {{}, 0},
        {{"Speak=1"}, 1},
        {{"Speak=0"}, 0},
        {{"  SPEAK =  1   "}, 1},  // any case, blanks around key and value
        {{"speak=yes"}, 0},        // not a number
        {{"Speak=2"}, 2},
    };
    for (const Case& c : cases) {
        TempFolder dir;
        const std::string path = dir.file("menu.ini");
        writeExampleWith(path, c.speakLines);
        MenuDefinition menu = loaded(path);
        EXPECT_EQ(menu.Kel_Speak, c.expected) << (c.speakLines.empty() ? "(none)" : c.speakLines[0]);

        menu.Kel_Speak = 1 - menu.Kel_Speak;  // even a changed member is not written
        menu.INI_Save();
        const std::vector<std::string> saved = readSjisLines(path);
        std::vector<std::string> speakLinesAfter;
        for (const std::string& line : saved) {
            std::string folded = line;
            for (char& ch : folded) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            if (folded.find("speak") != std::string::npos) speakLinesAfter.push_back(line);
        }
        EXPECT_EQ(speakLinesAfter, c.speakLines);
        // The rest is normalised as ever: the written keys are there.
        EXPECT_NE(std::find(saved.begin(), saved.end(), "Test=test" + std::string(251, ' ')), saved.end());
    }
}

// The switch-access keys are read like "Speak" and never written: a menu without them is normalised
// exactly as before, one with them keeps its lines as the caregiver wrote them.
TEST(Kel6MenuFile, SwitchAccessKeysAreReadButNeverWritten) {
    struct Case {
        std::vector<std::string> keyLines;  // as they stand in [Kel6]
        int32_t accept, pause;
        std::string scan, frame;
    };
    const std::vector<Case> cases = {
        {{}, 0, 0, "", ""},
        {{"Accept=400", "Pause=1500", "Scan=row", "Frame=#FFD700"}, 400, 1500, "row", "#FFD700"},
        {{"accept = 250 ", "PAUSE=  0", "scan=ROW", "frame=0"}, 250, 0, "ROW", "0"},
        {{"Accept=-5", "Pause=soon"}, 0, 0, "", ""},  // negative and unreadable: the plain behaviour
    };
    for (const Case& c : cases) {
        TempFolder dir;
        const std::string path = dir.file("menu.ini");
        writeExampleWith(path, c.keyLines);
        MenuDefinition menu = loaded(path);
        const std::string name = c.keyLines.empty() ? "(none)" : c.keyLines[0];
        EXPECT_EQ(menu.Kel_Accept, c.accept) << name;
        EXPECT_EQ(menu.Kel_Pause, c.pause) << name;
        EXPECT_EQ(menu.Kel_Scan, c.scan) << name;
        EXPECT_EQ(menu.Kel_Frame, c.frame) << name;

        menu.Kel_Accept = 7;  // even changed members are not written
        menu.Kel_Scan = "item";
        menu.INI_Save();
        std::vector<std::string> kept;
        for (const std::string& line : readSjisLines(path)) {
            for (const std::string& original : c.keyLines) {
                if (line == original) kept.push_back(line);
            }
            EXPECT_EQ(line.find("item"), std::string::npos) << line;
        }
        EXPECT_EQ(kept, c.keyLines);
        if (c.keyLines.empty()) {
            // Written once more from the normal form: nothing is added.
            const std::vector<std::string> first = readSjisLines(path);
            loaded(path).INI_Save();
            EXPECT_EQ(readSjisLines(path), first);
            for (const std::string& line : first) {
                EXPECT_EQ(line.rfind("Accept", 0), std::string::npos);
                EXPECT_EQ(line.rfind("Frame", 0), std::string::npos);
            }
        }
    }
}

TEST(Kel6MenuFile, GarbageBytesAndUnreadableNumbersFallBackToDefaults) {
    TempFolder dir;
    const std::string path = dir.file("garbage.ini");
    std::string bytes;
    for (int i = 0; i < 4096; ++i) bytes.push_back(static_cast<char>((i * 7919 + 13) % 256));
    bytes += "\r\n[Kel6]\r\nInterval1=99999999999\r\nKel_Gc_Max=abc\r\n[HM1.4]\r\n1_X=&HFFFFFFFFF\r\n";
    std::ofstream(path, std::ios::binary) << bytes;
    MenuDefinition menu = loaded(path);
    EXPECT_EQ(menu.Kel_Interval1, 2000);  // out of the 32-bit range: the default
    EXPECT_EQ(menu.Kel_Gc_Max, 0);        // not a number: 0, as the settings class reads it
    EXPECT_EQ(menu.itemCount(), 0);
    EXPECT_EQ(menu.commandLines(), std::vector<std::string>{"code_end"});
    menu.INI_Save();
    EXPECT_EQ(loaded(path).Kel_Interval1, 2000);
}

TEST(Kel6MenuFile, AHugeItemCountReadsAtMost999Items) {
    TempFolder dir;
    writeSjisLines(dir.file("m.ini"), {"[Kel6]", "Kel_Gc_Max=2147483647"});
    MenuDefinition menu = loaded(dir.file("m.ini"));
    EXPECT_EQ(menu.Kel_Gc_Max, 2147483647);
    EXPECT_EQ(menu.itemCount(), 999);
}

TEST(Kel6MenuFile, AnUnwritableFileIsReadAndLeftAsItWas) {
    // A file no one may write, not even the administrator: read as a menu without sections.
    std::vector<std::string> before = readSjisLines("/proc/version");
    MenuDefinition system = loaded("/proc/version");
    EXPECT_EQ(system.itemCount(), 6);
    EXPECT_NO_THROW(system.INI_Save());
    EXPECT_EQ(readSjisLines("/proc/version"), before);

    if (::geteuid() == 0) return;  // the administrator writes read-only files
    TempFolder dir;
    const std::string folder = dir.file("locked");
    ::mkdir(folder.c_str(), 0755);
    const std::string path = folder + "/m.ini";
    writeSjisLines(path, kExample);
    ::chmod(path.c_str(), 0444);
    ::chmod(folder.c_str(), 0555);
    before = readSjisLines(path);
    MenuDefinition menu = loaded(path);
    EXPECT_NO_THROW(menu.INI_Save());
    EXPECT_EQ(readSjisLines(path), before);
    EXPECT_EQ(menu.itemCount(), 2);
    ::chmod(folder.c_str(), 0755);
}

}  // namespace

namespace {

// A menu whose texts hold bytes that are not Shift-JIS (an editor saved it as UTF-8, a byte went astray):
// every cycle's write-back keeps them, the screens show them as U+FFFD as before.
TEST(Kel6MenuFile, BytesThatAreNotShiftJisSurviveEveryCycle) {
    TempFolder dir;
    const std::string path = dir.file("index.ini");
    for (const NotShiftJisCase& c : notShiftJisValues()) {
        SCOPED_TRACE(c.name);
        {
            std::ofstream(path, std::ios::binary | std::ios::trunc)
                << "[Kel6]\r\nGType=Gx\r\nKel_Gc_Max=1\r\n[HM1.4]\r\n1_Text=" + c.bytes + "\r\n1_Bmp=" + c.bytes +
                       ".bmp\r\n[DVC]\r\n\\1=rem " + c.bytes + "\r\n\\2=code_end\r\n";
        }
        MenuDefinition first = loaded(path);
        EXPECT_EQ(first.F_GetPar_Text(1), sjis::decode(c.bytes));
        first.INI_Save();
        std::ifstream in(path, std::ios::binary);
        const std::string cycle1(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>{});
        for (const std::string& kept :
             {"1_Text=" + c.bytes + " ", "1_Bmp=" + c.bytes + ".bmp ", "\\1=rem " + c.bytes + " "})
            EXPECT_NE(cycle1.find(kept), std::string::npos) << kept;

        for (int cycle = 2; cycle <= 3; ++cycle) {
            MenuDefinition again = loaded(path);
            again.INI_Save();
            std::ifstream now(path, std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(now), std::istreambuf_iterator<char>()), cycle1);
        }
    }
}

}  // namespace

namespace {

// Read at every cycle, a menu file with bytes that are not Shift-JIS is named once, with its line.
TEST(Kel6MenuFile, AMenuFileWithBytesThatAreNotShiftJisIsNamedOnce) {
    TempFolder dir;
    const std::string path = dir.file("index.ini");
    std::ofstream(path, std::ios::binary)
        << "[Kel6]\r\nKel_Gc_Max=1\r\n[HM1.4]\r\n1_Text=" + notShiftJisValues()[0].bytes + "\r\n";
    testing::internal::CaptureStderr();
    for (int cycle = 0; cycle < 3; ++cycle) {
        MenuDefinition menu = loaded(path);
        menu.INI_Save();
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(path + ", line 4: "), std::string::npos) << said;
    EXPECT_NE(said.find("iconv -f UTF-8 -t CP932"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

}  // namespace

namespace {

// Command lines are lower case, but a letter right after a kept byte keeps its case where the lower case
// would join the two into a character (82 41 is no character, 82 61 is "Ｂ"): the byte is written back.
TEST(Kel6MenuFile, LowerCaseNeverSwallowsAKeptByte) {
    TempFolder dir;
    const std::string path = dir.file("index.ini");
    std::ofstream(path, std::ios::binary) << "[DVC]\r\n\\1=REM \x82"
                                             "ABC\r\n\\2=code_end\r\n";
    MenuDefinition menu = loaded(path);
    EXPECT_EQ(menu.commandLines(), (std::vector<std::string>{"rem \uF782"
                                                             "Abc",
                                                             "code_end"}));
    menu.INI_Save();
    std::ifstream in(path, std::ios::binary);
    const std::string saved(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>{});
    EXPECT_NE(saved.find("\\1=rem \x82"
                         "Abc "),
              std::string::npos);
    EXPECT_EQ(loaded(path).commandLines(), menu.commandLines());
}

// A Shift-JIS menu behind a UTF-8 byte-order mark: its settings are read, and the cycle's write-back goes into its
// own [Kel6] section (before, a second one of defaults was added for good, and the settings were never read).
TEST(Kel6MenuFile, AMenuBehindAByteOrderMarkIsReadAndGetsNoSecondSection) {
    TempFolder dir;
    const std::string path = dir.file("index.ini");
    writeBytes(path, "\xEF\xBB\xBF" + sjis::encode("[Kel6]\r\nTest=test\r\nInterval1=700\r\nGType=Gx\r\n"
                                                   "Kel_Gc_Max=1\r\nKel_Gc_X=1\r\nKel_Gc_Y=1\r\n[HM1.4]\r\n"
                                                   "1_Text=ゲーム\r\n1_DVC=stop\r\n[DVC]\r\n\\1=code_end\r\n"));
    for (int cycle = 0; cycle < 2; ++cycle) {
        MenuDefinition menu = loaded(path);
        EXPECT_EQ(menu.Kel_GType, "Gx");
        EXPECT_EQ(menu.Kel_Interval1, 700);
        EXPECT_EQ(menu.itemCount(), 1);
        menu.INI_Save();
    }
    const std::string bytes = readBytes(path);
    EXPECT_EQ(bytes.substr(0, 9), "\xEF\xBB\xBF[Kel6]");
    EXPECT_EQ(bytes.find("[Kel6]", 4), std::string::npos) << bytes;
}

}  // namespace
