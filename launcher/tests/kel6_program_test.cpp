// The kel6 program end to end, built with the terminal chooser in place of the menu screens (kel6_terminal).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "kel6_test_files.h"
#include "program_run.h"

namespace {

// kel6 with `arguments`, started in `folder` with no X display, reading the chooser's answers from `answers`.
ProgramRun kel6In(const TempFolder& folder, const std::vector<std::string>& arguments,
                  const std::string& answers = "") {
    std::vector<std::string> argv{KEL6_TERMINAL};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return runProgram(argv, {.workingFolder = folder.path(), .env = {{"DISPLAY", std::nullopt}}, .input = answers});
}

TEST(Kel6Program, WithoutArgumentsIndexIniInTheCurrentFolderIsReadAndCreated) {
    TempFolder dir;
    // Six empty items: the first one's empty word ends the launcher.
    ProgramRun run = kel6In(dir, {}, "1\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(fileExists(dir.file("index.ini")));
    EXPECT_NE(run.out.find("6: "), std::string::npos);
}

TEST(Kel6Program, CyclesRunRealProgramsUntilStopAndSayOnceThatThereIsNoDisplay) {
    TempFolder dir;
    writeSjisLines(dir.file("menu.ini"),
                   {"[Kel6]", "Kel_Gc_Max=2", "[HM1.4]", "1_Text=走る", "1_DVC=*run", "2_DVC=stop", "[DVC]", "\\1=*run",
                    std::string("\\2=exerunwait ") + KEL6_TEST_CHILD + " " + dir.file("ran"), "\\3=key_ch_shift",
                    "\\4=beep", "\\5=return"});
    ProgramRun run = kel6In(dir, {"menu.ini"}, "1\n0\n1\n2\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(fileExists(dir.file("ran")));
    // Four menus: the item, a choice of no item, the item again, "stop".
    size_t menus = 0;
    for (size_t at = run.out.find("choose an item"); at != std::string::npos;
         at = run.out.find("choose an item", at + 1)) {
        ++menus;
    }
    EXPECT_EQ(menus, 4u);
    EXPECT_NE(run.out.find("1: 走る [*run]"), std::string::npos);
    const std::string& err = run.err;
    EXPECT_NE(err.find("no X11 display"), std::string::npos);
    EXPECT_EQ(err.find("no X11 display"), err.rfind("no X11 display"));  // once
    // The file was normalised on the way.
    std::vector<std::string> lines = readSjisLines(dir.file("menu.ini"));
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Test=test" + std::string(251, ' ')), 1);
}

TEST(Kel6Program, AProgramThatCannotStartIsSaidOnceAndTheMenuGoesOn) {
    TempFolder dir;
    writeSjisLines(dir.file("menu.ini"),
                   {"[Kel6]", "Kel_Gc_Max=2", "[HM1.4]", "1_Text=遊ぶ", "1_DVC=*play", "2_DVC=stop", "[DVC]",
                    "\\1=*play", "\\2=exerun /nowhere/hpo4",
                    std::string("\\3=exerunwait ") + KEL6_TEST_CHILD + " " + dir.file("ran"), "\\4=return"});
    ProgramRun run = kel6In(dir, {"menu.ini"}, "1\n2\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(fileExists(dir.file("ran")));  // the block went on with its next line
    const std::string notice = "「hpo4」を始められません: ファイルがありません";
    // Shown once, as the menu came back, and not again on the menu after that.
    EXPECT_NE(run.out.find(notice + "\nkel6 menu"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find(notice), run.out.rfind(notice));
    const std::string& err = run.err;
    EXPECT_NE(err.find("kel6: " + notice + " (/nowhere/hpo4)\n"), std::string::npos) << err;
    EXPECT_EQ(err.find(notice), err.rfind(notice));
}

TEST(Kel6Program, TheEndOfTheChoosersInputEndsTheLauncher) {
    TempFolder dir;
    writeSjisLines(dir.file("m.ini"), {"[Kel6]", "Kel_Gc_Max=1", "[HM1.4]", "1_DVC=stop"});
    ProgramRun run = kel6In(dir, {"m.ini"});
    EXPECT_EQ(run.status, 1);
}

// A menu named on the command line must exist: a typing error (or a menu not made yet) is said and refused,
// and no empty menu is made where it was looked for. A name in other letter case (as a menu's lowered command
// line passes it on) still finds its file.
TEST(Kel6Program, AMenuFileThatDoesNotExistIsRefusedAndNotMade) {
    TempFolder dir;
    for (const char* missing : {"motto.ini", "sub/motto.ini"}) {
        const ProgramRun run = kel6In(dir, {missing}, "1\n");
        EXPECT_EQ(run.status, 2) << missing;
        EXPECT_EQ(run.out, "") << missing;
        EXPECT_NE(run.err.find(std::string("メニューファイル「") + missing + "」がありません"), std::string::npos)
            << run.err;
        EXPECT_FALSE(fileExists(dir.file(missing))) << missing;
    }
    std::filesystem::create_directory(dir.dir() / "a folder");
    EXPECT_EQ(kel6In(dir, {"a folder"}).status, 2);

    writeSjisLines(dir.file("Motto.ini"), {"[Kel6]", "Kel_Gc_Max=1", "[HM1.4]", "1_Text=もどる", "1_DVC=end"});
    const ProgramRun found = kel6In(dir, {"motto.ini"}, "1\n");
    EXPECT_EQ(found.status, 0);
    EXPECT_NE(found.out.find("もどる"), std::string::npos) << found.out;
    EXPECT_FALSE(fileExists(dir.file("motto.ini")));
}

// "--once": a trial of one item (menupen's この項目を試す): the first chosen block runs, then the launcher ends
// without showing the menu again.
TEST(Kel6Program, OnceRunsTheFirstChosenBlockAndEnds) {
    TempFolder dir;
    writeSjisLines(dir.file("menu.ini"),
                   {"[Kel6]", "Kel_Gc_Max=1", "[HM1.4]", "1_Text=走る", "1_DVC=*run", "[DVC]", "\\1=*run",
                    std::string("\\2=exerunwait ") + KEL6_TEST_CHILD + " " + dir.file("ran"), "\\3=return"});
    const ProgramRun run = kel6In(dir, {"--once", "menu.ini"}, "1\n1\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(fileExists(dir.file("ran")));
    EXPECT_EQ(run.out.find("choose an item"), run.out.rfind("choose an item")) << run.out;  // one menu only
    EXPECT_EQ(kel6In(dir, {"--once"}).status, 2);
}

}  // namespace
