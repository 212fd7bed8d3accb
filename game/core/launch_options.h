// hop4's command line. Without options it is the text of before: nothing for the whole game, or the name of
// a stage folder under data/ to play that stage alone. Two options let a stage be tried from anywhere:
//   --stage DIR      play the one stage in folder DIR, any path, named after DIR's last component
//   --start COL,ROW  (with --stage) the hero starts at rest centred in terrain cell (COL, ROW)
// hop4-trace takes --start too.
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

struct GameArguments {
    std::string commandLine;  // every argument, joined by single blanks (Form1::CmdLine)
    std::string stageFolder;  // --stage, made absolute; "" without it
    std::optional<StartCell> start;
    std::string error;  // not empty: the arguments are refused, for this reason
};

// Reads hop4's arguments (without the program name). The options are taken when an argument is exactly
// "--stage" or "--start"; otherwise the arguments are the stage name of before.
GameArguments ParseGameArguments(const std::vector<std::string>& args);

// The name a stage in `folder` goes by (intro, play log): the folder's last component.
std::string StageNameOfFolder(const std::string& folder);

}  // namespace hop4
