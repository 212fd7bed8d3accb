// Reading a file from outside: regular files only, opened without blocking, refused above a limit.
#include "checked_read.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "temp_folder.h"

namespace {

using checked_read::Outcome;

TEST(CheckedRead, ReadsRegularFilesUpToTheLimitAndRefusesEverythingElseAtOnce) {
    TempFolder folder;
    writeBytes(folder.file("empty"), "");
    writeBytes(folder.file("exact"), std::string(100, 'x'));
    writeBytes(folder.file("over"), std::string(101, 'x'));
    std::filesystem::create_directory(folder.file("folder"));
    // A pipe without a writer: a blocking open would wait for ever.
    ASSERT_EQ(::mkfifo(folder.file("pipe").c_str(), 0600), 0);
    std::filesystem::create_symlink(folder.file("exact"), folder.file("link"));
    // A device that never ends: reading it whole would fill the memory.
    std::filesystem::create_symlink("/dev/zero", folder.file("zero"));

    struct Case {
        const char* name;
        Outcome outcome;
        std::size_t bytes;
    };
    const Case cases[] = {
        {"empty", Outcome::Read, 0},
        {"exact", Outcome::Read, 100},
        {"link", Outcome::Read, 100},
        {"over", Outcome::TooLarge, 0},
        {"folder", Outcome::NotRegular, 0},
        {"pipe", Outcome::NotRegular, 0},
        {"zero", Outcome::NotRegular, 0},
        {"missing", Outcome::Missing, 0},
        {"missing/below", Outcome::Missing, 0},
        {"exact/below", Outcome::Missing, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes = "left over";
        const checked_read::Result result = checked_read::readFile(folder.file(c.name), 100, bytes);
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(bytes.size(), c.bytes);
        EXPECT_EQ(checked_read::reason(result, 100).empty(), c.outcome == Outcome::Read);
    }
    std::string folderBytes;
    EXPECT_EQ(checked_read::reason(checked_read::readFile(folder.file("folder"), 100, folderBytes), 100),
              "フォルダです");
    std::string bytes;
    EXPECT_EQ(checked_read::reason(checked_read::readFile(folder.file("over"), 100, bytes), 64 * 1024 * 1024),
              "大きすぎます（64 MB まで）");
}

}  // namespace
