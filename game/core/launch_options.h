// hop4's command line. Without options it is the text of before: nothing for the whole game, or the name of
// a stage folder under data/ to play that stage alone. Two options let a stage be tried from anywhere:
//   --stage DIR      play the one stage in folder DIR, any path, named after DIR's last component
//   --start COL,ROW  (with --stage) the hero starts at rest centred in terrain cell (COL, ROW)
//   --replay F1,F2,… (with --stage) the button is pressed before exactly those play frames (from 1), the
//                    list hop4-solve prints as its route; every other press is ignored, Esc still ends the game
//   --test-play      (with --stage) a try-out from the map editor: play starts without the intro, and the
//                    finished stage adds no line to the player's monthly play log
// hop4-trace takes --start and --replay too.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hop4 {

// A terrain cell, numbered as play reads cells: column c covers map x from 32c to 32c + 31.
struct StartCell {
    int32_t col = 0;
    int32_t row = 0;
    friend bool operator==(const StartCell&, const StartCell&) = default;
};

// The largest column or row --start takes; the hero's map pixels stay far from the 32-bit limit.
inline constexpr int32_t kMaxStartCell = 99999;

// "COL,ROW": two whole numbers from 0 to kMaxStartCell, nothing else. Empty for any other text.
std::optional<StartCell> ParseStartCell(std::string_view text);

// What --start means for a value, for the usage texts.
inline constexpr const char* kStartCellRule = "--start takes COL,ROW: two whole numbers from 0 to 99999, like 12,5";

// "F1,F2,...": frame numbers from 1 to kMaxReplayFrame in rising order, nothing else. Empty for any other text.
inline constexpr int32_t kMaxReplayFrame = 99999999;
std::optional<std::vector<int32_t>> ParsePressFrames(std::string_view text);
inline constexpr const char* kReplayRule =
    "--replay takes frame numbers from 1 in rising order, separated by commas, like 5,12,40";

struct GameArguments {
    std::string commandLine;  // every argument, joined by single blanks (Game::CmdLine)
    std::string stageFolder;  // --stage, made absolute; "" without it
    std::optional<StartCell> start;
    std::optional<std::vector<int32_t>> replay;  // --replay: the frames before which the button is pressed
    bool testPlay = false;                       // --test-play
    std::string error;                           // not empty: the arguments are refused, for this reason
};

// Reads hop4's arguments (without the program name). The options are taken when an argument is exactly
// "--stage", "--start", "--replay" or "--test-play"; otherwise the arguments are the stage name of before.
GameArguments ParseGameArguments(const std::vector<std::string>& args);

// The name a stage in `folder` goes by (intro, play log): the folder's last component.
std::string StageNameOfFolder(const std::string& folder);

}  // namespace hop4
