// `kel6 --dry-run MENU LABEL`, in process and as a program (kel6_terminal: the same main as kel6).
#include <gtest/gtest.h>

#include <sstream>

#include "dry_run.h"
#include "kel6_test_files.h"
#include "program_run.h"

namespace {

const std::vector<std::string> kMenu = {
    "[Kel6]", "Kel_Gc_Max=1", "[HM1.4]", "1_DVC=*all",
    "[DVC]",
    "\\1=*all",
    "\\2=exerun Hop4 草原２",
    "\\3=exerunwait ./tools/x \"a b\"",
    "\\4=exerunwait hop4",
    "\\5=key a",
    "\\6=key あ",
    "\\7=keyasc 300",
    "\\8=keyasc 13",
    "\\9=key_ch_shift",
    "\\10=key_ch_alt",
    "\\11=key_ch_ctrl",
    "\\12=filerun x",
    "\\13=beep",
    "\\14=setfile other.ini",
    "\\15=open other.ini",
    "\\16=beep",
    "\\17=*neo",
    "\\18=neopen next.ini",
    "\\19=*gone",
    "\\20=rem",
    "\\21=beep",
};

std::string dryRun(const std::string& menu, const std::string& label) {
    std::ostringstream out, err;
    EXPECT_EQ(kel6::DryRun(menu, label, out, err), 0);
    return out.str();
}

TEST(Kel6DryRun, OneLinePerEffectAndTheResult) {
    TempFolder dir;
    writeSjisLines(dir.file("m.ini"), kMenu);
    EXPECT_EQ(dryRun(dir.file("m.ini"), "*all"),
              "spawn hop4 草原２\n"
              "spawn-wait ./tools/x a b\n"
              "spawn-wait hop4 \n"
              "key 97\n"
              "key 13\n"
              "toggle 16\n"
              "toggle 18\n"
              "beep\n"
              "setfile other.ini\n"
              "load other.ini\n"
              "end found\n");
    EXPECT_EQ(dryRun(dir.file("m.ini"), "*neo"), "load next.ini\nend found\n");
    EXPECT_EQ(dryRun(dir.file("m.ini"), "*gone"), "end found\n");
    EXPECT_EQ(dryRun(dir.file("m.ini"), "*ALL"), "end not-found\n");
    EXPECT_EQ(dryRun(dir.file("m.ini"), "*none"), "end not-found\n");
}

TEST(Kel6DryRun, NeverWritesTheMenuFile) {
    TempFolder dir;
    writeSjisLines(dir.file("m.ini"), kMenu);
    std::vector<std::string> before = readSjisLines(dir.file("m.ini"));
    dryRun(dir.file("m.ini"), "*all");
    EXPECT_EQ(readSjisLines(dir.file("m.ini")), before);

    std::ostringstream out, err;
    kel6::DryRun(dir.file("missing.ini"), "*x", out, err);
    EXPECT_EQ(out.str(), "end not-found\n");
    EXPECT_NE(err.str().find("does not exist"), std::string::npos);
    EXPECT_FALSE(fileExists(dir.file("missing.ini")));
}

// The program itself: its arguments, its output on stdout, its exit status.
TEST(Kel6DryRun, TheProgramTakesExactlyMenuAndLabel) {
    TempFolder dir;
    writeSjisLines(dir.file("m.ini"), kMenu);
    ProgramRun ok = runProgram({KEL6_TERMINAL, "--dry-run", dir.file("m.ini"), "*neo"});
    EXPECT_EQ(ok.status, 0);
    EXPECT_EQ(ok.out, "load next.ini\nend found\n");
    EXPECT_EQ(runProgram({KEL6_TERMINAL, "--dry-run", dir.file("m.ini")}).status, 2);
    EXPECT_EQ(runProgram({KEL6_TERMINAL, "--dry-run", dir.file("m.ini"), "a", "b"}).status, 2);
}

}  // namespace
