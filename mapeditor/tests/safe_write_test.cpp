// A write that fails leaves the old file byte for byte and says so; gridpen-cli reports it too.
// Failures are real: a folder and file the writing user may not change (root drops to "nobody" in a
// child process, since root may write anywhere) and a file-size limit that stops the write half-way.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <initializer_list>
#include <string>

#include "forked_call.h"
#include "gridpen_test_documents.h"
#include "map_file.h"
#include "program_run.h"

namespace gridpen {
namespace {

using test::listFolder;
using test::makeDoc;

MapData bigDocument() {
    MapData doc = makeDoc({"   NEW", " A"}, {"   NEW"}, {"   NEW"});
    for (int line = 3; line <= 400; ++line) doc.setLine(kBackground, line, std::u32string(300, U'A'));
    return doc;
}

constexpr int kWriteFailed = 10;
constexpr int kWriteSucceeded = 11;

TEST(SafeWrite, ReadOnlyFolderAndFileKeepTheOldFile) {
    TempFolder dir;
    const std::string folder = dir.file("stages");
    ::mkdir(folder.c_str(), 0755);
    const std::string path = folder + "/map.txt";
    const std::string old = "   OLDE\r\n E OLDE\r\n";
    writeBytes(path, old);
    ::chmod(path.c_str(), 0444);
    ::chmod(folder.c_str(), 0555);
    ::chmod(dir.path().c_str(), 0755);

    const int status = runForked([&](std::string&) {
                           if (!becomeOrdinaryUser()) return 1;
                           const WriteReport report = MapWrite(bigDocument(), path);
                           if (report.ok) return kWriteSucceeded;
                           return report.error.empty() ? 2 : kWriteFailed;
                       }).status;
    EXPECT_EQ(status, kWriteFailed);
    EXPECT_EQ(readBytes(path), old);
    EXPECT_EQ(listFolder(folder).size(), 1u);
}

TEST(SafeWrite, FullDiskKeepsTheOldFileAndLeavesNoTemporary) {
    TempFolder dir;
    const std::string path = dir.file("map.txt");
    const std::string old = "   OLDE\r\n E OLDE\r\n";
    writeBytes(path, old);

    // The size limit makes the write fail with "file too large" part-way, as a full disk would.
    const int status = runForked([&](std::string&) {
                           std::signal(SIGXFSZ, SIG_IGN);
                           const rlimit limit{4096, 4096};
                           if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 1;
                           const WriteReport report = MapWrite(bigDocument(), path);
                           return report.ok ? kWriteSucceeded : kWriteFailed;
                       }).status;
    EXPECT_EQ(status, kWriteFailed);
    EXPECT_EQ(readBytes(path), old);
    EXPECT_EQ(listFolder(dir.path()).size(), 1u);
}

TEST(SafeWrite, OnlyRegularFilesAreReplaced) {
    TempFolder dir;
    const std::string pipe = dir.file("pipe.txt");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    const MapData doc = makeDoc({" E T"});
    for (const std::string& path : {pipe, dir.path()}) {
        SCOPED_TRACE(path);
        const WriteReport report = MapWrite(doc, path);
        EXPECT_FALSE(report.ok);
        EXPECT_FALSE(report.error.empty());
    }
    struct stat st {};
    ASSERT_EQ(::stat(pipe.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(listFolder(dir.path()).size(), 1u);
}

// gridpen-cli as a user runs it: a real child process.
ProgramRun runCli(const std::vector<std::string>& arguments) {
    std::vector<std::string> argv{GRIDPEN_CLI};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return runProgram(argv);
}

TEST(GridpenCli, CommandsReadTransformAndWrite) {
    TempFolder dir;
    const std::string in = dir.file("in.txt");
    // Terrain: a wall; background: a block of walls under it; foreground: nothing.
    writeBytes(in, "   T       E\r\n   A       E\r\n       A   E\r\n E         E\r\n"
                   "   X       E\r\n           E\r\n     AAAA  E\r\n E   AAAA  E\r\n"
                   " E         E\r\n");
    struct Case {
        const char* command;
        std::string expected;
    };
    // Every line padded to W columns, then "E" and CR LF.
    auto file = [](std::size_t width, std::initializer_list<std::string> lines) {
        std::string text;
        for (std::string line : lines) text += line.append(width - line.size(), ' ') + "E\r\n";
        return text;
    };
    const Case cases[] = {
        {"roundtrip", file(9, {"   T", "   A", "       A", " E", "   X", "", "     AAAA", " E   AAAA", " E"})},
        {"on", file(8, {"   T", "   A", "       A", " E", "   X", "   A", "       A", " E", " E"})},
        {"auto", file(9, {"   T", "   A", "     CCCA", " E   AAAA", "   X", "     DDD", "     CCCA", " E   AAAA", " E"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const std::string out = dir.file(std::string(c.command) + ".txt");
        const ProgramRun run = runCli({c.command, in, out});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(readBytes(out), c.expected);
    }
}

// A map whose reading lost content is never written back: the output stays as it was, the message names the
// input and its first line concerned.
TEST(GridpenCli, RefusesAMapItCannotHoldWhole) {
    std::string longLayer = "   TE\r\n";
    for (int r = 2; r <= 1199; ++r) longLayer += "   " + std::to_string(r) + "E\r\n";
    longLayer += " E ENDE\r\n E BE\r\n E FE\r\n";
    struct Case {
        const char* name;
        std::string map;
        const char* line;
    };
    const Case cases[] = {
        {"a terrain layer of 1200 lines", longLayer, " 1000 行目"},
        {"lines without their closing E", "   T\r\n E A\r\n E B\r\n E F\r\n", " 1 行目"},
        {"a line over 1000 characters", "   TE\r\n E " + std::string(1001, 'A') + "E\r\n E BE\r\n E FE\r\n", " 2 行目"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* command : {"roundtrip", "on", "auto"}) {
            SCOPED_TRACE(command);
            TempFolder dir;
            const std::string in = dir.file("in.txt");
            const std::string out = dir.file("out.txt");
            writeBytes(in, c.map);
            writeBytes(out, "before");
            const ProgramRun run = runCli({command, in, out});
            EXPECT_EQ(run.status, 1);
            EXPECT_NE(run.err.find(in), std::string::npos) << run.err;
            EXPECT_NE(run.err.find(c.line), std::string::npos) << run.err;
            EXPECT_EQ(readBytes(out), "before");
            EXPECT_EQ(readBytes(in), c.map);
        }
    }
}

TEST(GridpenCli, FailuresGiveAMessageAndNonZeroStatus) {
    TempFolder dir;
    const std::string in = dir.file("in.txt");
    writeBytes(in, " E TE\r\n E BE\r\n E FE\r\n");

    ProgramRun run = runCli({"roundtrip", dir.file("missing.txt"), dir.file("out.txt")});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("missing.txt"), std::string::npos) << run.err;

    run = runCli({"roundtrip", in, dir.file("no-such-folder/out.txt")});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("out.txt"), std::string::npos) << run.err;

    EXPECT_EQ(runCli({"flip", in, in}).status, 2);
    EXPECT_EQ(runCli({"roundtrip", in}).status, 2);
}

}  // namespace
}  // namespace gridpen
