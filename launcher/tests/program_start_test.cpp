// Starting real programs: without a shell, waiting or not, no zombies, no descriptors passed on.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "child_reaper.h"
#include "kel6_test_files.h"
#include "linux_platform.h"
#include "menu_definition.h"
#include "program_path.h"
#include "program_start.h"
#include "wait_for.h"

namespace {

const std::string kChild = KEL6_TEST_CHILD;

bool processGone(pid_t pid) {
    // A zombie would still answer.
    return WaitFor([&] { return ::kill(pid, 0) != 0 && errno == ESRCH; }, std::chrono::seconds(5));
}

pid_t startedDetached(const std::string& commandLine) {
    pid_t pid = -1;
    const Outcome started = program_start::startDetached(commandLine, &pid);
    EXPECT_TRUE(started.ok()) << commandLine << ": " << started.reason();
    return pid;
}

struct SplitCase {
    const char* commandLine;
    std::vector<std::string> argv;
};

TEST(Kel6ProgramStart, CommandLinesSplitWithoutAShell) {
    const SplitCase cases[] = {
        {"hop4 ", {"hop4"}},
        {"  a   b  ", {"a", "b"}},
        {"\"/opt/my games/x\" --y", {"/opt/my games/x", "--y"}},
        {"x a\"\"\"b \"c d\"", {"x", "a\"b", "c d"}},  // three quotes: one literal quote
        {"x a;b|c $(rm -rf ~) `id` *.txt > out", {"x", "a;b|c", "$(rm", "-rf", "~)", "`id`", "*.txt", ">", "out"}},
        {"x 'single quotes' stay", {"x", "'single", "quotes'", "stay"}},
        {"x 草原２", {"x", "草原２"}},
        {" ", {}},
    };
    for (const SplitCase& c : cases) EXPECT_EQ(program_start::splitCommandLine(c.commandLine), c.argv) << c.commandLine;
}

TEST(Kel6ProgramStart, RunAndWaitBlocksUntilTheEndInTheLaunchersFolder) {
    TempFolder dir;
    const std::string record = dir.file("rec");
    int leaked = ::open("/dev/null", O_RDONLY);  // without O_CLOEXEC: must still not reach the child
    EXErun::RunAndWait(kChild, record + " --sleep 150 \"two words\" a;b|c&&$(touch " + dir.file("pwned") + ")");
    ::close(leaked);
    ASSERT_TRUE(fileExists(record));  // written just before the child ended
    EXPECT_EQ(recordValues(record, "cwd"), std::vector<std::string>{program::folder()});
    EXPECT_EQ(recordValues(record, "arg"),
              (std::vector<std::string>{"--sleep", "150", "two words", "a;b|c&&$(touch", dir.file("pwned") + ")"}));
    EXPECT_EQ(recordValues(record, "fd"), (std::vector<std::string>{"0", "1", "2"}));
    EXPECT_FALSE(fileExists(dir.file("pwned")));
    pid_t pid = std::stoi(recordValues(record, "pid").at(0));
    EXPECT_TRUE(::kill(pid, 0) != 0 && errno == ESRCH);  // already reaped
}

TEST(Kel6ProgramStart, ExerunReturnsAtOnceAndTheChildIsReapedWhenItEnds) {
    TempFolder dir;
    const std::string record = dir.file("rec");
    const std::string gate = dir.file("gate");
    char cwd[4096];
    ASSERT_TRUE(::getcwd(cwd, sizeof cwd));
    pid_t pid = startedDetached(kChild + " " + record + " --wait-for " + gate);
    ASSERT_GT(pid, 0);
    EXPECT_FALSE(fileExists(record));  // still waiting for the gate: we did not wait for it
    EXPECT_EQ(child_reaper::pending(), 1);

    ::close(::open(gate.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644));
    ASSERT_TRUE(waitForFile(record));
    EXPECT_EQ(recordValues(record, "cwd"), std::vector<std::string>{cwd});  // the launcher's current folder
    EXPECT_TRUE(processGone(pid));
    EXPECT_EQ(child_reaper::pending(), 0);
}

TEST(Kel6ProgramStart, ManyShortProgramsLeaveNoZombies) {
    TempFolder dir;
    std::vector<pid_t> pids;
    for (int i = 0; i < 20; ++i) pids.push_back(startedDetached(kChild + " " + dir.file(std::to_string(i))));
    for (pid_t pid : pids) EXPECT_TRUE(processGone(pid)) << pid;
    EXPECT_EQ(child_reaper::pending(), 0);
}

TEST(Kel6ProgramStart, ProgramsThatCannotStartAreSkippedAndTheBlockGoesOn) {
    TempFolder dir;
    LinuxPlatform platform;
    writeSjisLines(dir.file("m.ini"), {"[DVC]", "\\1=*go", "\\2=exerunwait /no/such/program x",
                                       "\\3=exerun no-such-program-kel6 x", "\\4=exerunwait " + dir.file("m.ini"),
                                       "\\5=exerun", "\\6=exerunwait " + kChild + " " + dir.file("done")});
    MenuDefinition menu(platform);
    menu.P_File = dir.file("m.ini");
    menu.INI_Load();
    EXPECT_TRUE(menu.F_Run("*go"));
    EXPECT_TRUE(fileExists(dir.file("done")));
    EXPECT_EQ(child_reaper::pending(), 0);
}

// The menu tells the caregiver why an item's program did not start, in words that point at the fix.
TEST(Kel6ProgramStart, AFailedStartSaysWhy) {
    TempFolder dir;
    writeBytes(dir.file("plain.txt"), "not a program\n");
    writeBytes(dir.file("no-hash-bang.sh"), "echo hello\n");
    ::chmod(dir.file("no-hash-bang.sh").c_str(), 0755);
    const struct {
        std::string commandLine;
        std::string reason;
    } cases[] = {
        {"/nowhere/hpo4 x", "ファイルがありません"},
        {"no-such-program-kel6", "ファイルがありません"},
        {dir.file("plain.txt"), "実行が許可されていません（フォルダか、実行の許可がないファイルです）"},
        {dir.path(), "実行が許可されていません（フォルダか、実行の許可がないファイルです）"},
        {dir.file("no-hash-bang.sh"), "実行できる形式のファイルではありません"},
        {dir.file("plain.txt/below"), "途中のフォルダがありません"},
        {" ", "コマンドがありません"},
    };
    for (const auto& c : cases) {
        pid_t pid = 12345;
        const Outcome started = program_start::spawn(c.commandLine, "", &pid);
        EXPECT_FALSE(started.ok()) << c.commandLine;
        EXPECT_EQ(started.reason(), c.reason) << c.commandLine;
        EXPECT_EQ(pid, -1);
        const Outcome waited = EXErun::RunAndWait(c.commandLine, "");
        EXPECT_EQ(waited.reason(), c.reason) << c.commandLine;
    }
    EXPECT_EQ(child_reaper::pending(), 0);
}

TEST(Kel6ProgramStart, ProgramsAreFoundBesideTheLauncherAndWhateverTheirCase) {
    TempFolder dir;
    // A program beside the running program (the test binary here) is found by its bare name.
    const std::string beside = program::pathIn("Kel6-Test-Beside");
    std::filesystem::copy_file(kChild, beside, std::filesystem::copy_options::overwrite_existing);
    EXPECT_EQ(program_start::resolveProgram("kel6-test-beside"), beside);
    EXErun::RunAndWait("kel6-test-beside", dir.file("rec"));
    EXPECT_TRUE(fileExists(dir.file("rec")));
    std::filesystem::remove(beside);

    // A path lowered with its menu line still finds the file.
    const std::string upper = dir.file("Games/Hop4");
    std::filesystem::create_directories(dir.file("Games"));
    std::filesystem::copy_file(kChild, upper);
    std::string lowered = dir.path() + "/games/hop4";
    EXPECT_EQ(program_start::resolveProgram(lowered), upper);
    EXPECT_EQ(program_start::resolveProgram("sh"), "sh");  // along PATH, by posix_spawnp
}

// `kel6 --check` asks programFound; it must say "found" exactly where a start succeeds.
TEST(Kel6ProgramStart, ProgramFoundAgreesWithWhatCanBeStarted) {
    TempFolder dir;
    writeBytes(dir.file("plain.txt"), "not a program\n");
    std::filesystem::create_directories(dir.file("Tools"));
    std::filesystem::copy_file(kChild, dir.file("Tools/Child"));
    const std::string commandLines[] = {
        kChild + " " + dir.file("rec1"),
        "\"" + kChild + "\" " + dir.file("rec2"),
        dir.path() + "/tools/child " + dir.file("rec3"),  // lowered with its menu line
        "sh -c true",
        "/no/such/program x",
        "no-such-program-kel6 x",
        dir.file("plain.txt"),
        dir.path(),
        " ",
    };
    for (const std::string& commandLine : commandLines) {
        SCOPED_TRACE(commandLine);
        pid_t pid = -1;
        const Outcome started = program_start::spawn(commandLine, "", &pid);
        EXPECT_EQ(started.ok(), pid > 0) << started.reason();
        if (pid > 0) program_start::waitForExit(pid, 10000);
        EXPECT_EQ(program_start::programFound(commandLine), pid > 0);
    }
}

}  // namespace
