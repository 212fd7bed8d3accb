// The editor's children end with it however it ends, and the temporary stage folders of editors that no longer
// run are removed at the next start.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

#include <gtest/gtest.h>

#include <QDir>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>

#include "program_run.h"
#include "temp_folder.h"
#include "temporary_stage.h"
#include "wait_for.h"

namespace gridpen {
namespace {

// Runs the probe and returns the pid of the child it started (0 on failure), which it prints; the probe itself
// is reaped (its own end, killed or not, is not what is tested).
pid_t runProbe(const char* how, const char* with) {
    const ProgramRun probe = runProgram({CHILD_PROBE, how, with, "/bin/sh", "-c", "exec sleep 600"});
    long long pid = 0;
    if (std::sscanf(probe.out.c_str(), "%lld", &pid) != 1) pid = 0;
    return static_cast<pid_t>(pid);
}

// This test process adopts orphans, so the probe's child comes to it when the probe is gone and its end can be
// seen exactly (whatever the machine's init does with orphans).
TEST(Children, EndWithTheEditorHoweverItEnds) {
    ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    struct Case {
        const char* how;
        const char* with;
        bool ends;
    };
    const Case cases[] = {{"kill", "with", true}, {"exit", "with", true}, {"exit", "without", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.how) + " " + c.with);
        const pid_t child = runProbe(c.how, c.with);
        ASSERT_GT(child, 0);
        int status = 0;
        pid_t reaped = 0;
        const bool ended = WaitFor([&] { return (reaped = ::waitpid(child, &status, WNOHANG)) == child; },
                                   std::chrono::seconds(c.ends ? 30 : 1));
        EXPECT_EQ(ended, c.ends);
        if (ended) {
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
        } else {
            ::kill(child, SIGKILL);  // what the editor would have left running
            ::waitpid(child, &status, 0);
        }
    }
}

// The folders a running editor holds stay; those of editors that are gone go, and nothing else is touched.
TEST(Children, LeftoverStageFoldersOfEditorsThatNoLongerRunAreRemoved) {
    TempFolder temp;
    namespace fs = std::filesystem;
    const auto makeStage = [&](const std::string& name, bool lockFile) {
        fs::create_directories(temp.dir() / name / "data" / "check");
        writeBytes(temp.file(name + "/data/check/map.txt"), " E E\r\n");
        if (lockFile) writeBytes(temp.file(name + "/.gridpen-lock"), "");
    };
    makeStage("gridpen-stage-gone01", true);   // its editor ended: the lock is free
    makeStage("gridpen-stage-held01", true);   // an editor holds it (locked below)
    makeStage("gridpen-stage-new001", false);  // being made: no lock yet, fresh
    makeStage("gridpen-stage-old001", false);  // no lock and two hours old
    makeStage("other-folder", true);
    fs::create_directories(temp.dir() / "target");
    writeBytes(temp.file("target/keep.txt"), "keep");
    fs::create_directory_symlink(temp.dir() / "target", temp.dir() / "gridpen-stage-link01");
    const std::string old = temp.file("gridpen-stage-old001");
    const struct utimbuf twoHoursAgo { std::time(nullptr) - 7200, std::time(nullptr) - 7200 };
    ASSERT_EQ(::utime(old.c_str(), &twoHoursAgo), 0);

    const int held = ::open(temp.file("gridpen-stage-held01/.gridpen-lock").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(TemporaryStage::removeLeftovers(QString::fromStdString(temp.path())), 2);
    ::close(held);

    EXPECT_FALSE(fs::exists(temp.dir() / "gridpen-stage-gone01"));
    EXPECT_FALSE(fs::exists(temp.dir() / "gridpen-stage-old001"));
    EXPECT_TRUE(fs::exists(temp.dir() / "gridpen-stage-held01/data/check/map.txt"));
    EXPECT_TRUE(fs::exists(temp.dir() / "gridpen-stage-new001/data/check/map.txt"));
    EXPECT_TRUE(fs::exists(temp.dir() / "other-folder/.gridpen-lock"));
    EXPECT_TRUE(fs::is_symlink(temp.dir() / "gridpen-stage-link01"));
    EXPECT_EQ(readBytes(temp.file("target/keep.txt")), "keep");

    // Once its editor lets go, the held folder goes at the next start too.
    EXPECT_EQ(TemporaryStage::removeLeftovers(QString::fromStdString(temp.path())), 1);
    EXPECT_FALSE(fs::exists(temp.dir() / "gridpen-stage-held01"));
}

}  // namespace
}  // namespace gridpen
