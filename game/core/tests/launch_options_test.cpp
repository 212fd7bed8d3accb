// hop4's command line: the stage name of before, the options --stage, --start, --replay and --test-play, and
// what is refused.
#include "launch_options.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace hop4 {
namespace {

TEST(StartCellText, TwoWholeNumbersFromZeroSeparatedByOneComma) {
    EXPECT_EQ(ParseStartCell("12,5"), (StartCell{12, 5}));
    EXPECT_EQ(ParseStartCell("0,0"), (StartCell{0, 0}));
    EXPECT_EQ(ParseStartCell("99999,007"), (StartCell{99999, 7}));
    for (const char* bad : {"", ",", "12", "12,", ",5", "-1,5", "12,-5", "+1,5", " 1,5", "1, 5", "1,5 ", "1.0,5",
                            "1,5,6", "a,5", "100000,5", "1,99999999999", "１,5"}) {
        EXPECT_FALSE(ParseStartCell(bad)) << bad;
    }
}

TEST(PressFramesText, RisingFrameNumbersFromOneSeparatedByCommas) {
    EXPECT_EQ(ParsePressFrames("5"), (std::vector<int32_t>{5}));
    EXPECT_EQ(ParsePressFrames("1,12,40"), (std::vector<int32_t>{1, 12, 40}));
    EXPECT_EQ(ParsePressFrames("99999999"), (std::vector<int32_t>{99999999}));
    for (const char* bad : {"", ",", "0", "5,", ",5", "5,,6", "6,5", "5,5", "-1", "+1", " 1", "1 ", "1.5", "a",
                            "100000000", "99999999999"}) {
        EXPECT_FALSE(ParsePressFrames(bad)) << bad;
    }
}

TEST(GameArgumentsTest, ReplayAndTestPlayGoWithAStage) {
    const GameArguments a = ParseGameArguments({"--stage", "/tmp/s", "--replay", "3,9", "--test-play"});
    EXPECT_EQ(a.error, "");
    EXPECT_EQ(a.replay, (std::vector<int32_t>{3, 9}));
    EXPECT_TRUE(a.testPlay);
    const GameArguments plain = ParseGameArguments({"--stage", "/tmp/s"});
    EXPECT_FALSE(plain.replay);
    EXPECT_FALSE(plain.testPlay);
}

TEST(GameArgumentsTest, WithoutOptionsTheArgumentsAreTheStageNameOfBefore) {
    const GameArguments none = ParseGameArguments({});
    EXPECT_EQ(none.commandLine, "");
    EXPECT_EQ(none.stageFolder, "");
    EXPECT_EQ(none.error, "");
    const GameArguments named = ParseGameArguments({"草原", "--x", "-"});
    EXPECT_EQ(named.commandLine, "草原 --x -");
    EXPECT_EQ(named.stageFolder, "");
    EXPECT_FALSE(named.start);
    EXPECT_EQ(named.error, "");
}

TEST(GameArgumentsTest, StageTakesAnyFolderMadeAbsoluteAndStartACell) {
    const GameArguments a = ParseGameArguments({"--stage", "/tmp/try/my stage/", "--start", "3,4"});
    EXPECT_EQ(a.error, "");
    EXPECT_EQ(a.stageFolder, "/tmp/try/my stage");
    EXPECT_EQ(a.start, (StartCell{3, 4}));
    EXPECT_EQ(a.commandLine, "--stage /tmp/try/my stage/ --start 3,4");
    EXPECT_EQ(StageNameOfFolder(a.stageFolder), "my stage");

    const GameArguments relative = ParseGameArguments({"--start", "0,1", "--stage", "a/../b"});
    EXPECT_EQ(relative.error, "");
    EXPECT_EQ(relative.stageFolder, (std::filesystem::current_path() / "b").string());
    EXPECT_EQ(relative.start, (StartCell{0, 1}));
}

TEST(GameArgumentsTest, MalformedOptionsAreRefusedWithTheirReason) {
    struct Case {
        std::vector<std::string> args;
        std::string reasonPart;
    };
    const Case cases[] = {
        {{"--stage"}, "--stage needs a value"},
        {{"--stage", ""}, "--stage takes the folder of a stage"},
        {{"--stage", "/"}, "--stage takes the folder of a stage, not /"},
        {{"--stage", "a", "--stage", "b"}, "--stage given twice"},
        {{"--start", "1,2"}, "--start needs --stage DIR"},
        {{"--stage", "a", "--start"}, "--start needs a value"},
        {{"--stage", "a", "--start", "-1,2"},
         "--start takes COL,ROW: two whole numbers from 0 to 99999, like 12,5, not -1,2"},
        {{"--stage", "a", "--start", "x"}, "not x"},
        {{"--stage", "a", "--start", "1,2", "--start", "1,2"}, "--start given twice"},
        {{"--stage", "a", "草原"}, "unexpected argument 草原"},
        {{"--replay", "1,2"}, "--replay needs --stage DIR"},
        {{"--test-play"}, "--test-play needs --stage DIR"},
        {{"--stage", "a", "--replay"}, "--replay needs a value"},
        {{"--stage", "a", "--replay", "9,3"}, "--replay takes frame numbers from 1 in rising order"},
        {{"--stage", "a", "--replay", "1", "--replay", "2"}, "--replay given twice"},
        {{"--stage", "a", "--test-play", "--test-play"}, "--test-play given twice"},
    };
    for (const Case& c : cases) {
        const GameArguments parsed = ParseGameArguments(c.args);
        EXPECT_NE(parsed.error.find(c.reasonPart), std::string::npos) << parsed.error;
    }
}

}  // namespace
}  // namespace hop4
