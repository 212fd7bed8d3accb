// The caregiver's record: one tab-separated UTF-8 line per attempt beside the play log, with how the attempt
// ended, its time, presses and longest time without progress; a replay or a test play writes neither file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "attempt_record.h"
#include "care_record.h"
#include "game_folder.h"
#include "recorded_game.h"
#include "temp_folder.h"

namespace hop4 {
namespace {

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, separator);) parts.push_back(part);
    return parts;
}

TEST(AttemptRecord, ProgressIsANewCellAndTheLongestTimeWithoutOneIsKept) {
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    AttemptRecord record;
    record.begin("草原\t２", 0, 10'000, 3);
    record.notePlace(16, 16, 10'000);   // cell (0, 0): new
    record.notePlace(30, 16, 12'000);   // still (0, 0): 2 s without progress
    record.notePlace(40, 16, 12'500);   // (1, 0): new
    record.notePlace(16, 16, 13'000);   // back in (0, 0): been there
    record.notePlace(-10, 16, 16'000);  // (-1, 0): new after 3.5 s
    record.end("やめる", 17'000, 8, 4, "移動速度=8");
    const std::vector<std::string> fields = Split(record.line(), '\t');
    ASSERT_EQ(fields.size(), 8u) << record.line();
    EXPECT_EQ(fields[0], "1970-01-01T00:00:00") << "with TZ=UTC";
    EXPECT_EQ(fields[1], "草原 ２") << "a tab inside a field would split it";
    EXPECT_EQ(fields[2], "やめる");
    EXPECT_EQ(fields[3], "4");
    EXPECT_EQ(fields[4], "7.0");
    EXPECT_EQ(fields[5], "5");
    EXPECT_EQ(fields[6], "3.5");
    EXPECT_EQ(fields[7], "移動速度=8");
    EXPECT_FALSE(record.running());
    EXPECT_EQ(Split(AttemptRecord::header(), '\t').size(), 8u);
}

class CareRecord : public ::testing::Test {
protected:
    TempFolder dir;
    void SetUp() override { gamefolder::MakeProgramFolder(dir.path()); }
    std::string read(const std::string& name) {
        std::ifstream in(dir.path() + "/" + name, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }
    std::vector<std::string> recordLines() { return Split(read(care_record::FileName), '\n'); }
    bool anyPlayLog() {
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            if (entry.path().extension() == ".log") return true;
        return false;
    }
};

// Each ending once: the goal, Esc in play, やめる and もう一度 on a hold, and idle time; the header comes once.
TEST_F(CareRecord, EveryEndingOfAnAttemptIsOneLine) {
    maptext::Stage endless = maptext::Stage::GoalAtStart();
    endless.terrain.erase({8, 5});
    gamefolder::MakeStage(dir.path(), "草原", endless);
    gamefolder::MakeStage(dir.path(), "ゴール", maptext::Stage::GoalAtStart());
    maptext::WriteSjis(dir.path() + "/hop4.ini",
                       "[設定]\r\n長押しメニュー=1000\r\nメニュー送り=500\r\n放置メニュー=3\r\n");
    struct Case {
        std::string name;  // what the player does
        std::string stage;
        std::vector<std::string> endings;
    };
    const Case cases[] = {
        {"goal", "ゴール", {"goal"}},           {"esc", "草原", {"Esc"}},   {"quit", "草原", {"やめる"}},
        {"again", "草原", {"もう一度", "Esc"}}, {"idle", "草原", {"idle"}},
    };
    std::size_t lines = 1;  // the header
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordedGame g(dir.path());
        g.form.LogFolder = dir.path();
        bool chosen = false;
        g.hook = [&](std::string_view step, std::string_view detail) {
            if (step == "ステージOP") g.tap(g.tick() + 50);
            if (step == "ステージ結果") g.platform.clickEvery(g.tick() + 50, 150);  // its card waits for a new press
            if (step == "ゲームGO" && c.name == "esc") g.platform.keyDownAt(g.tick() + 1000, vk::Escape);
            if (step == "ゲームGO" && (c.name == "quit" || c.name == "again") && !chosen)
                g.platform.keyDownAt(g.tick() + 100, vk::Space);  // held until the choice shows
            if (step == "選択画面") g.platform.keyUpAt(g.tick() + 10, vk::Space);
            const std::string wanted = c.name == "again" ? "もう一度" : "やめる";
            if (step == "選択移動" && detail == wanted && !chosen) {
                chosen = true;
                g.tap(g.tick() + 20);
            }
            if (step == "選択" && detail == "もう一度") g.platform.keyDownAt(g.tick() + 2000, vk::Escape);
        };
        g.run(c.stage);
        const std::vector<std::string> record = recordLines();
        ASSERT_EQ(record.size(), lines + c.endings.size());
        EXPECT_EQ(record.front(), AttemptRecord::header());
        for (std::size_t k = 0; k < c.endings.size(); ++k) {
            const std::vector<std::string> fields = Split(record[lines + k], '\t');
            ASSERT_EQ(fields.size(), 8u) << record[lines + k];
            EXPECT_EQ(fields[1], c.stage);
            EXPECT_EQ(fields[2], c.endings[k]);
            EXPECT_NE(fields[7].find("長押しメニュー=1000"), std::string::npos) << fields[7];
        }
        lines += c.endings.size();
    }
    // The play log keeps its one line per finished stage.
    EXPECT_TRUE(anyPlayLog());
}

// A replayed route and a try-out from the map editor are not the player's: neither file gets a line.
TEST_F(CareRecord, AReplayAndATestPlayWriteNeitherFile) {
    gamefolder::MakeStage(dir.path(), "ゴール", maptext::Stage::GoalAtStart());
    for (const bool replay : {true, false}) {
        SCOPED_TRACE(replay ? "replay" : "test play");
        RecordedGame g(dir.path());
        g.form.LogFolder = dir.path();
        if (replay) {
            g.form.Replay = std::vector<int32_t>{5};
        } else {
            g.form.TestPlay = true;
        }
        g.hook = [&](std::string_view step, std::string_view) {
            if (step == "ステージOP") g.tap(g.tick() + 50);
            if (step == "ステージ結果") g.platform.clickEvery(g.tick() + 50, 150);
        };
        g.run("ゴール");
        EXPECT_EQ(g.count("ステージ結果 ゴール"), 1) << "the stage was played to its end";
        EXPECT_FALSE(anyPlayLog());
        EXPECT_FALSE(std::filesystem::exists(dir.path() + "/" + care_record::FileName));
    }
}

TEST_F(CareRecord, ARecordThatCannotBeWrittenIsNamed) {
    std::filesystem::create_directory(dir.path() + "/" + care_record::FileName);  // a folder in its place
    const Outcome written = care_record::append(dir.path(), "h", "line");
    EXPECT_FALSE(written);
    EXPECT_NE(written.reason().find(care_record::FileName), std::string::npos) << written.reason();
}

}  // namespace
}  // namespace hop4
