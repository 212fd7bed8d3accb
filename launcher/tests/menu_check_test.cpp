// `kel6 --check MENU`: the problems a menu file would meet when the launcher runs it, each named by its key.
// Programs and pictures are looked up for real (a program along PATH, a BMP file in the test's folder).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "check_lookups.h"
#include "child_process.h"
#include "kel6_test_files.h"
#include "menu_check.h"
#include "program_run.h"
#include "sjis.h"

namespace {

struct Expected {
    std::string key;
    std::string fragment;  // a part of the message that shows it is the right problem
};

struct Case {
    const char* name;
    std::vector<std::string> lines;  // written as Shift-JIS with CR LF
    std::vector<Expected> problems;
};

// A text menu of two items whose lines are all sound; each case below changes what it is about.
std::vector<std::string> menuWith(std::vector<std::string> settings, std::vector<std::string> items,
                                  std::vector<std::string> lines) {
    std::vector<std::string> file{"[Kel6]"};
    file.insert(file.end(), settings.begin(), settings.end());
    file.push_back("[HM1.4]");
    file.insert(file.end(), items.begin(), items.end());
    file.push_back("[DVC]");
    for (size_t i = 0; i < lines.size(); ++i) file.push_back("\\" + std::to_string(i + 1) + "=" + lines[i]);
    return file;
}

const std::vector<std::string> kGrid = {"GType=Gx", "Kel_Gc_Max=2", "Kel_Gc_X=2", "Kel_Gc_Y=1"};
const std::vector<std::string> kItems = {"1_Text=ゲーム", "1_DVC=*go", "2_Text=おわる", "2_DVC=stop"};

const Case kCases[] = {
    {"a sound menu has no problem",
     menuWith(kGrid,
              {"1_Text=ゲーム", "1_DVC=*go", "1_Bmp=pic.bmp", "1_BmpSet=pic.bmp", "1_Voice=voice.wav", "2_DVC=stop"},
              {"*go", "exerunwait sh \"-c true\"", "key_ch_shift", "keyasc 65", "key_ch_shift", "key 1", "beep",
               "return", "rem a comment between blocks is never run", "code_end"}),
     {}},
    {"an item's label without its line",
     menuWith(kGrid, {"1_DVC=*gmae", "2_DVC=end"}, {"*game", "return"}),
     {{"1_DVC", "項目1: 選んだときに動くコマンドの行がありません（ラベル「*gmae」の行がコマンドの行 [DVC] にない）"}}},
    {"a label with capitals never matches the lowered lines",
     menuWith(kGrid, {"1_DVC=*Go", "2_DVC=Stop"}, {"*go", "return"}),
     {{"1_DVC", "大文字"}, {"2_DVC", "ラベル「Stop」の行がコマンドの行 [DVC] にない"}}},
    {"keys are named as the file spells them",
     {"[kel6]", "gtype=gx", "[hm1.4]", "1_dvc=*x", "[dvc]", "\\1=*y", "\\2=rem", "\\3=code_end"},
     {{"gtype", "「gx」という画面はありません"},
      {"1_dvc", "「*x」"},
      {"\\2", "「rem」はコマンドでもラベルでもありません"}}},
    {"pictures that are missing or are no pictures",
     menuWith(kGrid, {"1_Text=ねこ", "1_DVC=*go", "1_Bmp=missing.bmp", "1_BmpSet=note.txt", "2_DVC=stop"},
              {"*go", "beep", "return"}),
     {{"1_Bmp", "項目1『ねこ』: 絵「missing.bmp」"}, {"1_BmpSet", "「note.txt」"}}},
    {"voices that are missing or are no WAV files (looked for beside the menu file)",
     menuWith(kGrid, {"1_DVC=*go", "1_Voice=note.txt", "2_DVC=stop", "2_Voice=missing.wav"}, {"*go", "beep", "return"}),
     {{"1_Voice", "「note.txt」"}, {"2_Voice", "項目2: 声のファイル「missing.wav」が見つからない"}}},
    {"a word that ends a block too early; the same word outside any block is left alone",
     menuWith(kGrid, kItems, {"*go", "beep", "exerunwiat sh", "beep", "return", "rem notes", "code_end"}),
     {{"\\3", "「exerunwiat」はコマンドでもラベルでもありません"}}},
    {"programs that would not be found or get no name",
     menuWith(kGrid, kItems, {"*go", "exerun no-such-program-of-kel6", "exerunwait", "return"}),
     {{"\\2", "プログラム「no-such-program-of-kel6」が見つかりません"},
      {"\\3", "起動するプログラムが書かれていません"}}},
    {"a third parameter never reaches the program; quoting keeps it",
     menuWith(kGrid, kItems, {"*go", "exerunwait sh -c true", "exerunwait sh \"-c true\"", "return"}),
     {{"\\2", "「true」はプログラムに渡りません"}}},
    {"keys without a key code",
     menuWith(kGrid, kItems, {"*go", "key", "key あ", "keyasc 300", "keyasc x", "keyasc 13", "key a", "return"}),
     {{"\\2", "送るキーが書かれていません"}, {"\\3", "「あ」"}, {"\\4", "「300」"}, {"\\5", "「x」"}}},
    {"menu files that do not exist; reopen names none",
     menuWith(kGrid, kItems, {"*go", "setfile nothere.ini", "neopen nothere.ini", "*b", "open", "*c", "reopen x"}),
     {{"1_DVC", "項目1『ゲーム』: 開くメニューファイル「nothere.ini」がありません（\\2）"},
      {"1_DVC", "「nothere.ini」がありません（\\3）"},
      {"\\5", "open のあとにメニューファイルが書かれていません"}}},
    {"a screen name in the wrong case",
     menuWith({"GType=gy", "Kel_Gc_Max=1"}, {"1_DVC=stop"}, {}),
     {{"GType", "「gy」という画面はありません"}}},
    {"more items than the text grid has cells",
     menuWith({"GType=Gy", "Kel_Gc_Max=5", "Kel_Gc_X=2", "Kel_Gc_Y=2"}, {}, {}),
     {{"Kel_Gc_Max", "2 × 2 = 4"}}},
    {"a text grid of no rows is laid out as one row",
     menuWith({"GType=Gx", "Kel_Gc_Max=3", "Kel_Gc_X=2", "Kel_Gc_Y=0"}, {}, {}),
     {{"Kel_Gc_Max", "2 × 1 = 2"}}},
    {"cells too small to show a character: a huge column count, and too many rows of the large text menu",
     menuWith({"GType=Gx", "Kel_Gc_Max=2", "Kel_Gc_X=2147483647", "Kel_Gc_Y=1", "Scan=row"}, kItems,
              {"*go", "beep", "return"}),
     {{"Kel_Gc_X",
       "2147483647 列ではマスが小さすぎて文字が見えません（1920 × 1080 の画面で幅 0 ピクセル。120 列まで）"}}},
    {"the large text menu's grid is a third of the screen wide",
     menuWith({"GType=Gy", "Kel_Gc_Max=2", "Kel_Gc_X=41", "Kel_Gc_Y=68"}, kItems, {"*go", "beep", "return"}),
     {{"Kel_Gc_X", "41 列ではマスが小さすぎて"}, {"Kel_Gc_Y", "68 行ではマスが小さすぎて"}}},
    {"more items than the picture menu shows",
     menuWith({"GType=Fz", "Kel_Gc_Max=7"}, {}, {}),
     {{"Kel_Gc_Max", "6 個まで"}}},
    {"a picture grid of four shows four items",
     menuWith({"GType=Fz", "PictureGrid=1", "Kel_Gc_Max=5", "Kel_Gc_X=2", "Kel_Gc_Y=2"}, {}, {}),
     {{"Kel_Gc_Max", "4 個まで"}}},
    {"a picture grid with more than six cells",
     menuWith({"GType=Fz", "PictureGrid=1", "Kel_Gc_Max=1", "Kel_Gc_X=4", "Kel_Gc_Y=2"}, {"1_DVC=stop"}, {}),
     {{"PictureGrid", "4 × 2 は使えません"}}},
    {"a menu without items",
     menuWith({"GType=Gx", "Kel_Gc_Max=0"}, {"1_DVC=stop"}, {}),
     {{"Kel_Gc_Max", "項目がひとつもありません"}}},
    {"a label twice: the second block never runs",
     menuWith(kGrid, kItems, {"*go", "beep", "return", "*go", "exerun no-such-program-of-kel6", "return"}),
     {{"\\4", "ラベル「*go」は \\1 にもあります"}}},
    {"a number too large for the launcher",
     menuWith({"Interval1=99999999999", "GType=Gx", "Kel_Gc_Max=2", "Kel_Gc_X=2"}, kItems, {"*go", "beep", "return"}),
     {{"Interval1", "「99999999999」は数として大きすぎます"}}},
    {"a problem in an item's block names the item",
     menuWith(kGrid, {"1_Text=ゲーム", "1_DVC=*go", "2_DVC=stop"}, {"*go", "keyasc 300", "return"}),
     {{"\\2", "項目1『ゲーム』: keyasc 「300」"}}},
    // The reader stops at the first number without a line: item 2's block was its one line, deleted.
    {"a gap in the numbers, an item whose block runs nothing, and a label beyond the gap",
     {"[Kel6]",       "GType=Gx",    "Kel_Gc_Max=3", "Kel_Gc_X=3",    "Kel_Gc_Y=1",   "[HM1.4]",     "1_Text=はじめ",
      "1_DVC=*item1", "2_Text=つぎ", "2_DVC=*item2", "3_Text=もっと", "3_DVC=*item3", "[DVC]",       "\\1=*item1",
      "\\2=beep",     "\\3=*item2",  "\\5=*item3",   "\\6=beep",      "\\7=return",   "\\8=code_end"},
     {{"\\4", "番号 \\4 が抜けています"},
      {"2_DVC", "項目2『つぎ』: 選んでも何も起きません"},
      {"3_DVC", "項目3『もっと』: 選んだときに動く行（ラベル「*item3」、\\5）は、番号 \\4 が抜けているので"}}},
    {"blocks that run nothing: a return at once, the next label, code_end",
     menuWith({"GType=Gx", "Kel_Gc_Max=3", "Kel_Gc_X=3"}, {"1_DVC=*a", "2_DVC=*b", "3_DVC=code_end"},
              {"*a", "return", "*b", "*c", "beep", "return"}),
     {{"1_DVC", "「*a」（\\1）のすぐ後"}, {"2_DVC", "「*b」（\\3）"}, {"3_DVC", "「code_end」"}}},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class MenuCheck : public ::testing::TestWithParam<Case> {};

TEST_P(MenuCheck, FindsEachProblemOnItsKey) {
    TempFolder dir;
    writeTinyBmp(dir.file("pic.bmp"));
    writeBytes(dir.file("note.txt"), "not a picture\n");
    writeBytes(dir.file("voice.wav"), std::string("RIFF\x24\0\0\0WAVEfmt ", 16));
    writeSjisLines(dir.file("m.ini"), GetParam().lines);

    const menu_check::Report report = menu_check::Check(dir.file("m.ini"), desktopLookups());
    ASSERT_TRUE(report.readable);
    std::vector<std::string> keys, wanted;
    for (const auto& p : report.problems) keys.push_back(p.key);
    for (const auto& e : GetParam().problems) wanted.push_back(e.key);
    ASSERT_EQ(keys, wanted);
    for (size_t i = 0; i < wanted.size(); ++i) {
        EXPECT_NE(report.problems[i].message.find(GetParam().problems[i].fragment), std::string::npos)
            << report.problems[i].message;
    }
}

INSTANTIATE_TEST_SUITE_P(Problems, MenuCheck, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// Pictures are looked for where the picture menu looks: beside the menu file as well as in the current folder.
TEST(MenuCheckPictures, ANameRelativeToTheMenuFileIsFound) {
    TempFolder dir;
    std::filesystem::create_directory(dir.dir() / "menu");
    writeTinyBmp(dir.file("menu/game.bmp"));
    writeSjisLines(dir.file("m.ini"),
                   menuWith({"Kel_Gc_Max=1"}, {"1_Bmp=menu/game.bmp", "1_BmpSet=menu\\game.bmp", "1_DVC=stop"}, {}));
    EXPECT_TRUE(menu_check::Check(dir.file("m.ini"), desktopLookups()).problems.empty());
}

TEST(MenuCheckBytes, LinesThatAreNotShiftJisAreNamed) {
    TempFolder dir;
    // A stray byte in one item's text and in a comment line that holds no key.
    writeBytes(dir.file("stray.ini"),
               "[Kel6]\r\nKel_Gc_Max=1\r\n; \x80 note\r\n[HM1.4]\r\n1_Text=a\xFD\r\n1_DVC=stop\r\n");
    auto stray = menu_check::Check(dir.file("stray.ini"), desktopLookups()).problems;
    ASSERT_EQ(stray.size(), 2u);
    EXPECT_EQ(stray[0].key, "3行目");
    EXPECT_EQ(stray[1].key, "1_Text");

    // A file saved as UTF-8 is one mistake, named at its first line of such bytes.
    writeBytes(dir.file("utf8.ini"), "[Kel6]\nKel_Gc_Max=2\n[HM1.4]\n1_Text=ゲーム\n1_DVC=stop\n2_Text=おわる\n");
    auto utf8 = menu_check::Check(dir.file("utf8.ini"), desktopLookups()).problems;
    ASSERT_EQ(utf8.size(), 1u);
    EXPECT_EQ(utf8[0].key, "1_Text");
    EXPECT_NE(utf8[0].message.find("UTF-8"), std::string::npos);
}

// The menu editor reads one problem per line: a carriage return inside a value (a lone CR stays in its line)
// shows as its control picture.
TEST(MenuCheckFile, EveryProblemIsOneLine) {
    TempFolder dir;
    writeBytes(dir.file("m.ini"), "[Kel6]\r\nGType=Gx\r\nKel_Gc_Max=1\r\n[HM1.4]\r\n1_DVC=*a\rb\r\n");
    const auto problems = menu_check::Check(dir.file("m.ini"), desktopLookups()).problems;
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].key, "1_DVC");
    EXPECT_NE(problems[0].message.find("「*a\u240Db」"), std::string::npos) << problems[0].message;
}

TEST(MenuCheckFile, NothingIsWritten) {
    TempFolder dir;
    // A file the launcher would normalise at once (no "code_end", no "Test" key, capitals in a line).
    writeBytes(dir.file("m.ini"), "[Kel6]\r\nKel_Gc_Max=1\r\n[HM1.4]\r\n1_DVC=*A\r\n[DVC]\r\n\\1=*A\r\n\\2=Beep");
    const std::string before = readBytes(dir.file("m.ini"));
    EXPECT_FALSE(menu_check::Check(dir.file("m.ini"), desktopLookups()).problems.empty());
    EXPECT_EQ(readBytes(dir.file("m.ini")), before);
    EXPECT_FALSE(menu_check::Check(dir.file("missing.ini"), desktopLookups()).readable);
    EXPECT_FALSE(fileExists(dir.file("missing.ini")));
}

// The program's interface, as the menu editor reads it: "KEY: message" lines on stdout, 0 / 1 / 2.
TEST(MenuCheckProgram, PrintsOneProblemALineAndTellsByItsStatus) {
    TempFolder dir;
    writeSjisLines(dir.file("bad.ini"), menuWith(kGrid, {"1_DVC=stop", "2_DVC=*gmae", "3_DVC=x"}, {"*game"}));
    writeSjisLines(dir.file("good.ini"), menuWith(kGrid, kItems, {"*go", "beep", "return"}));
    const auto check = [](const std::vector<std::string>& arguments, const std::string& folder = "") {
        std::vector<std::string> argv{KEL6_TERMINAL, "--check"};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        return runProgram(argv, {.workingFolder = folder});
    };

    const ProgramRun bad = check({"bad.ini"}, dir.path());
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.out.rfind("2_DVC: 項目2: 選んだときに動くコマンドの行がありません", 0), 0u) << bad.out;
    EXPECT_EQ(std::count(bad.out.begin(), bad.out.end(), '\n'), 1);

    const ProgramRun good = check({dir.file("good.ini")});
    EXPECT_EQ(good.status, 0);
    EXPECT_EQ(good.out, "");

    const ProgramRun missing = check({dir.file("missing.ini")});
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.out, "");
    EXPECT_NE(missing.err.find("missing.ini"), std::string::npos);
    EXPECT_FALSE(fileExists(dir.file("missing.ini")));

    EXPECT_EQ(check({}).status, 2);
    EXPECT_EQ(check({dir.file("good.ini"), "extra"}).status, 2);
}

// The menus an item opens are followed as menupen writes them ("exerunwait kel6 MENU": a launcher started in the
// launcher's folder, here a portable suite folder): a missing one is named on the item's key, one that exists is
// checked too, its problems said on the item that leads there, and each file once (these two open each other).
TEST(MenuCheckProgram, FollowsTheMenusItemsOpen) {
    TempFolder dir;
    const std::string kel6 = portableLauncherIn(dir.path());
    writeSjisLines(dir.file("top.ini"), menuWith(kGrid, {"1_Text=もっと", "1_DVC=*item1", "2_DVC=stop"},
                                                 {"*item1", "exerunwait kel6 motto.ini", "return"}));
    TempFolder elsewhere;  // the check may run from any folder
    const auto check = [&] {
        return runProgram({kel6, "--check", dir.file("top.ini")}, {.workingFolder = elsewhere.path()});
    };

    const ProgramRun missing = check();
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "");
    EXPECT_EQ(missing.out.rfind("1_DVC: 項目1『もっと』: 開くメニューファイル「", 0), 0u) << missing.out;
    EXPECT_NE(missing.out.find(dir.file("motto.ini") + "」がありません"), std::string::npos) << missing.out;
    EXPECT_EQ(std::count(missing.out.begin(), missing.out.end(), '\n'), 1) << missing.out;

    writeSjisLines(dir.file("motto.ini"),
                   menuWith(kGrid, {"1_Text=もどる", "1_DVC=end", "2_Text=はじめへ", "2_DVC=*top"},
                            {"*top", "exerunwait kel6 top.ini", "return"}));
    const ProgramRun exists = check();
    EXPECT_EQ(exists.status, 0) << exists.out << exists.err;
    EXPECT_EQ(exists.out + exists.err, "");

    writeSjisLines(dir.file("motto.ini"),
                   menuWith(kGrid, {"1_Text=もどる", "1_DVC=end", "2_Text=うた", "2_DVC=*song"}, {}));
    const ProgramRun inside = check();
    EXPECT_EQ(inside.status, 1);
    EXPECT_EQ(inside.err, "");
    EXPECT_EQ(inside.out.rfind("1_DVC: 項目1『もっと』が開くメニュー「", 0), 0u) << inside.out;
    EXPECT_NE(inside.out.find("motto.ini」の 2_DVC: 項目2『うた』: "), std::string::npos) << inside.out;
}

}  // namespace

namespace {

// What stands at a menu's path but is no menu to read: each is refused at once with status 2 by `--check` and
// `--dry-run` (before, a pipe held both for good and /dev/zero filled the memory), with the file named.
TEST(MenuCheckProgram, WhatCannotBeReadIsRefusedAtOnce) {
    TempFolder dir;
    ASSERT_EQ(::mkfifo(dir.file("pipe.ini").c_str(), 0644), 0);
    std::filesystem::create_symlink("/dev/zero", dir.file("zero.ini"));
    std::filesystem::create_directory(dir.file("folder.ini"));
    writeBytes(dir.file("huge.ini"), "[Kel6]\r\n");
    std::filesystem::resize_file(dir.file("huge.ini"), 17 * 1024 * 1024);  // over the 16 MB of a menu
    // A menu whose block opens the pipe: the dry run reads it as the launcher would.
    writeSjisLines(dir.file("opens.ini"), menuWith(kGrid, kItems, {"*go", "open " + dir.file("pipe.ini")}));

    struct Case {
        std::vector<std::string> arguments;
        const char* named;
        const char* reason;
    };
    const Case cases[] = {
        {{"--check", dir.file("pipe.ini")}, "pipe.ini", "通常のファイルではありません"},
        {{"--check", dir.file("zero.ini")}, "zero.ini", "通常のファイルではありません"},
        {{"--check", dir.file("folder.ini")}, "folder.ini", "フォルダです"},
        {{"--check", dir.file("huge.ini")}, "huge.ini", "大きすぎます（16 MB まで）"},
        {{"--dry-run", dir.file("pipe.ini"), "*go"}, "pipe.ini", "通常のファイルではありません"},
        {{"--dry-run", dir.file("zero.ini"), "*go"}, "zero.ini", "通常のファイルではありません"},
        {{"--dry-run", dir.file("opens.ini"), "*go"}, "pipe.ini", "通常のファイルではありません"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments[0] + " " + c.named);
        std::vector<std::string> argv{KEL6_TERMINAL};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        ChildProcess kel6({.argv = argv, .workingFolder = dir.path(), .outputFolder = dir.path(), .tag = "kel6"});
        EXPECT_EQ(kel6.waitForExit(std::chrono::seconds(30)), 2) << kel6.errors();  // -1: still waiting
        EXPECT_NE(kel6.errors().find(c.named), std::string::npos) << kel6.errors();
        EXPECT_NE(kel6.errors().find(c.reason), std::string::npos) << kel6.errors();
    }
    EXPECT_EQ(std::filesystem::status(dir.file("pipe.ini")).type(), std::filesystem::file_type::fifo);
    EXPECT_EQ(std::filesystem::file_size(dir.file("huge.ini")), 17u * 1024 * 1024);
}

}  // namespace

namespace {

std::string lineHolding(const std::string& text, const std::string& part) {
    const std::size_t at = text.find(part);
    if (at == std::string::npos) return "";
    const std::size_t end = text.find('\n', at);
    return text.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

// A menu saved as UTF-8 with a byte-order mark: `--check` names it with a command that works (iconv alone refuses
// the mark and leaves an empty file), and the converted menu passes. An empty file is a problem of its own.
TEST(MenuCheckProgram, AByteOrderMarkIsNamedWithAConversionThatWorksAndAnEmptyFileIsAProblem) {
    TempFolder dir;
    std::string utf8 = "\xEF\xBB\xBF";
    for (const std::string& line : menuWith(kGrid, kItems, {"*go", "beep", "return"})) utf8 += line + "\r\n";
    writeBytes(dir.file("bom.ini"), utf8);
    const auto check = [](const std::string& menu) { return runProgram({KEL6_TERMINAL, "--check", menu}); };

    const ProgramRun bom = check(dir.file("bom.ini"));
    EXPECT_EQ(bom.status, 1);
    const std::string command = lineHolding(bom.out, "tail -c +4 ");
    ASSERT_NE(command, "") << bom.out;
    // The command is meant for the user's shell, so a shell runs it.
    EXPECT_EQ(runProgram({"/bin/sh", "-c", command}, {.workingFolder = dir.path()}).status, 0);
    const ProgramRun converted = check(dir.file("new.ini"));
    EXPECT_EQ(converted.status, 0) << converted.out;
    EXPECT_EQ(readBytes(dir.file("new.ini")).substr(0, 6), "[Kel6]");

    // Shift-JIS behind a mark: only the mark is named, with how to drop it.
    std::string sjisMenu;
    for (const std::string& line : menuWith(kGrid, kItems, {"*go", "beep", "return"})) sjisMenu += line + "\r\n";
    writeBytes(dir.file("sjis-bom.ini"), "\xEF\xBB\xBF" + sjis::encode(sjisMenu));
    const ProgramRun marked = check(dir.file("sjis-bom.ini"));
    EXPECT_EQ(marked.status, 1);
    EXPECT_NE(marked.out.find("1行目: ファイルの先頭に UTF-8 の BOM"), std::string::npos) << marked.out;

    writeBytes(dir.file("empty.ini"), "");
    const ProgramRun empty = check(dir.file("empty.ini"));
    EXPECT_EQ(empty.status, 1);
    EXPECT_EQ(empty.out, "1行目: ファイルが空です。設定も項目もコマンドもありません\n");
}

}  // namespace

namespace {

// A program that is there but that the system would refuse to start is named with the reason: a folder, a file
// without run permission, a script without "#!" (which the system does not run at all). A sound script is not.
TEST(MenuCheckFile, ProgramsThereButNotStartableAreNamedWithTheReason) {
    TempFolder dir;
    std::filesystem::create_directory(dir.file("folder"));
    writeBytes(dir.file("no-run-permission"), "#!/bin/sh\ntrue\n");
    writeBytes(dir.file("no-shebang"), "echo hello\n");
    writeBytes(dir.file("sound"), "#!/bin/sh\ntrue\n");
    ASSERT_EQ(::chmod(dir.file("no-run-permission").c_str(), 0644), 0);
    ASSERT_EQ(::chmod(dir.file("no-shebang").c_str(), 0755), 0);
    ASSERT_EQ(::chmod(dir.file("sound").c_str(), 0755), 0);
    if (::access(dir.file("sound").c_str(), X_OK) != 0) GTEST_SKIP() << "programs cannot run from " << dir.path();
    writeSjisLines(dir.file("m.ini"),
                   menuWith(kGrid, kItems,
                            {"*go", "exerun " + dir.file("folder"), "exerun " + dir.file("no-run-permission"),
                             "exerunwait " + dir.file("no-shebang"), "exerun " + dir.file("sound"), "return"}));
    const menu_check::Report report = menu_check::Check(dir.file("m.ini"), desktopLookups());
    ASSERT_TRUE(report.readable);
    std::vector<std::string> seen;
    for (const menu_check::Problem& p : report.problems) seen.push_back(p.key + ": " + p.message);
    const std::vector<std::string> expected = {
        "\\2: 項目1『ゲーム』: プログラム「" + dir.file("folder") + "」は起動できません: フォルダです",
        "\\3: 項目1『ゲーム』: プログラム「" + dir.file("no-run-permission") +
            "」は起動できません: 実行の許可がありません",
        "\\4: 項目1『ゲーム』: プログラム「" + dir.file("no-shebang") +
            "」は起動できません: 実行できる形式のファイルではありません（スクリプトなら 1 行目に #! が要ります）",
    };
    EXPECT_EQ(seen, expected);
}

}  // namespace
