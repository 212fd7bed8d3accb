// Where a hero caught in a trap ends up and what holds it there, read from the frames hop4-trace prints after the
// route into the trap: the cell it keeps coming back to and whether it is pressed against the map's left edge
// (the screen cannot scroll further left, and walking left the hero cannot turn), bounced off its top, or going
// round the same loop.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gridpen {

// The fields of one hop4-trace line this needs.
struct TraceFrame {
    int frame = 0;
    int heroX = 0;
    int heroY = 0;
    int heroDir = 1;
};
// One line of hop4-trace's output; empty for anything else.
std::optional<TraceFrame> parseTraceLine(std::string_view line);

struct StuckPlace {
    enum class Hold { LeftEdge, TopEdge, Loop };
    int col = 0;  // the cell the hero is in most often, as the game numbers cells
    int row = 0;
    Hold hold = Hold::Loop;
};
// The hero's x at the map's left edge: play keeps it from going further.
constexpr int kLeftmostHeroX = 272;
constexpr int kTopmostHeroY = 48;

// Looks at the frames from `fromFrame` on; empty when there are none.
std::optional<StuckPlace> findStuckPlace(const std::vector<TraceFrame>& frames, int fromFrame);

// The answer's sentence about it (UTF-8), naming the cell as "マス col,row".
std::string stuckPlaceText(const StuckPlace& place);

}  // namespace gridpen
