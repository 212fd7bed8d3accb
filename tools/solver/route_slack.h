// How much room a route leaves a player: each press of the route is moved on its own, frame by frame,
// earlier and later, while the others stay, until the route no longer reaches a goal. The frames a press can
// be on and still finish form its window; the route's slack is the smallest window of all its presses, the
// press where a player must be most exact.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "stage_solver.h"

namespace solver {

// A press is moved at most this many frames either way: a window of 2 * kMaxShift + 1 frames is "ample".
inline constexpr int32_t kMaxShift = 10;

struct RouteSlack {
    int32_t windowFrames = 0;      // the smallest window, in frames (1: the press must come in exactly its frame)
    int32_t pressFrame = 0;        // the route's press with that window (the first such)
    int32_t tightPresses = 0;      // how many of the route's presses have that window
    int32_t heroX = 0, heroY = 0;  // where the hero is as that press lands (before its frame)
};

// The slack of a route that reaches a goal in `goalFrame` frames. A moved press may reach any goal within
// goalFrame + 200 frames. Presses stay in rising order (a press never moves onto or past its neighbours).
// A route without presses has a window of 2 * kMaxShift + 1 and press frame 0; among equal windows the first
// press is named.
RouteSlack MeasureSlack(const std::string& stageFolder, const std::vector<int32_t>& presses, int32_t goalFrame,
                        const SolveOptions& options = {});

}  // namespace solver
