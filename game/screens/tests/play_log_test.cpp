#include "play_log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "sjis.h"
#include "temp_folder.h"

namespace {

std::tm at(int year, int month, int day, int h, int m, int s) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = h;
    t.tm_min = m;
    t.tm_sec = s;
    return t;
}

std::string slurp(const std::filesystem::path& p) { return readBytes(p.string()); }

class PlayLog : public ::testing::Test {
protected:
    TempFolder folder;
    const std::filesystem::path dir = folder.dir();
};

TEST_F(PlayLog, WritesTheLineInShiftJisWithCrLf) {
    ASSERT_TRUE(play_log::append(dir, at(2024, 5, 25, 14, 3, 9), "草原２", 12));
    EXPECT_EQ(slurp(dir / "2024-05.log"),
              sjis::encode("05-25-2024 14:03:09　ステージ「草原２」　コイン「 12」") + "\r\n");
}

TEST_F(PlayLog, ZeroAndNegativeCoins) {
    EXPECT_EQ(play_log::line(at(2024, 1, 2, 3, 4, 5), "草原", 0),
              "01-02-2024 03:04:05　ステージ「草原」　コイン「 0」");
    EXPECT_EQ(play_log::line(at(2024, 1, 2, 3, 4, 5), "草原", -3),
              "01-02-2024 03:04:05　ステージ「草原」　コイン「-3」");
}

// Whatever a folder's name holds, one play is one line: control characters become blanks, characters
// Shift-JIS cannot hold become "?".
TEST_F(PlayLog, ControlCharactersInTheStageNameBecomeBlanks) {
    struct Case {
        std::string stage;
        std::string written;
    };
    const Case cases[] = {
        {"a\nb", "a b"},         {"a\rb", "a b"},
        {"a\r\nb", "a  b"},      {std::string("a\0b\tc\x1f\x7f", 7), "a b c  "},
        {"草原\n２", "草原 ２"}, {"caf\u00e9\u2028x", "caf??x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        TempFolder each;
        ASSERT_TRUE(play_log::append(each.dir(), at(2024, 5, 25, 14, 3, 9), c.stage, 1));
        const std::string log = slurp(each.dir() / "2024-05.log");
        EXPECT_EQ(log, sjis::encode("05-25-2024 14:03:09　ステージ「" + c.written + "」　コイン「 1」") + "\r\n");
    }
}

TEST_F(PlayLog, AppendsKeepEarlierLinesAndMonthsGoToTheirOwnFiles) {
    std::ofstream(dir / "2024-05.log", std::ios::binary) << "earlier line\r\n";
    ASSERT_TRUE(play_log::append(dir, at(2024, 5, 31, 23, 59, 59), "草原２", 5));
    ASSERT_TRUE(play_log::append(dir, at(2024, 6, 1, 0, 0, 1), "草原", 7));
    EXPECT_EQ(slurp(dir / "2024-05.log"),
              "earlier line\r\n" + sjis::encode("05-31-2024 23:59:59　ステージ「草原２」　コイン「 5」") + "\r\n");
    EXPECT_EQ(slurp(dir / "2024-06.log"), sjis::encode("06-01-2024 00:00:01　ステージ「草原」　コイン「 7」") + "\r\n");
}

TEST_F(PlayLog, AMissingLogFolderIsMade) {
    // The installed game's first finished stage: ~/.local/state/hop4 does not exist yet.
    ASSERT_TRUE(play_log::append(dir / "state" / "hop4", at(2024, 5, 25, 1, 2, 3), "草原", 1));
    EXPECT_EQ(slurp(dir / "state" / "hop4" / "2024-05.log"),
              sjis::encode("05-25-2024 01:02:03　ステージ「草原」　コイン「 1」") + "\r\n");
}

TEST_F(PlayLog, ALineThatCannotBeWrittenIsReportedWithTheFileAndTheReason) {
    // Failures that hold for every account, root included (permissions do not stop root).
    std::ofstream(dir / "plain-file", std::ios::binary) << "x";
    std::filesystem::create_directory(dir / "2024-05.log");
    // A pipe nobody reads (a blocking open would wait for ever) and a link to a device, as the month's log.
    std::filesystem::create_directory(dir / "pipe");
    ASSERT_EQ(::mkfifo((dir / "pipe" / "2024-05.log").c_str(), 0644), 0);
    std::filesystem::create_directory(dir / "device");
    std::filesystem::create_symlink("/dev/null", dir / "device" / "2024-05.log");
    struct Case {
        std::filesystem::path folder;
        std::string named;   // the path the message must name
        std::string reason;  // part of the message
    };
    const Case cases[] = {
        {dir, (dir / "2024-05.log").string(), std::strerror(EISDIR)},
        {dir / "plain-file" / "hop4", (dir / "plain-file").string(), std::strerror(ENOTDIR)},
        {dir / "pipe", (dir / "pipe" / "2024-05.log").string(), "通常のファイルではありません"},
        {dir / "device", (dir / "device" / "2024-05.log").string(), "通常のファイルではありません"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(play_log::append(c.folder, at(2024, 5, 25, 1, 2, 3), "草原", 1, &error));
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    EXPECT_EQ(slurp(dir / "plain-file"), "x");
}

}  // namespace
