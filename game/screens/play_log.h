// The monthly play log: one line per finished stage, in Shift-JIS, appended to "yyyy-mm.log" in the game's
// log folder (beside the game in a portable suite folder, the user's state folder when installed).
#pragma once
#include <cstdint>
#include <ctime>
#include <string>

namespace play_log {

// "2024-05.log" for a moment in May 2024.
std::string fileName(const std::tm& now);

// A stage name as the log writes it: the control characters U+0000 to U+001F (line ends and tabs among them)
// and U+007F become blanks, so that a folder name holding a line break cannot split one play into two lines.
std::string blankControls(const std::string& stage);

// "05-25-2024 14:03:09　ステージ「草原２」　コイン「 12」" (UTF-8, without the line end), the stage name as
// blankControls gives it.
std::string line(const std::tm& now, const std::string& stage, int32_t coins);

// Appends the line and CR LF to the month's file in `folder`, creating the file and the folder when missing.
// One clock reading serves the file name and the line. False when the line could not be written, with
// `error` (when given) naming the file and the reason; a failure never damages earlier lines (the whole
// line goes out in one append).
bool append(const std::string& folder, const std::tm& now, const std::string& stage, int32_t coins,
            std::string* error = nullptr);

}  // namespace play_log
