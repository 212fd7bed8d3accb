#include "route_slack.h"

#include <algorithm>

namespace solver {

namespace {

// The route with press `index` moved by `shift` frames reaches a goal.
bool FinishesWith(const std::string& stageFolder, std::vector<int32_t> presses, std::size_t index, int32_t shift,
                  int32_t maxFrames, const SolveOptions& options) {
    presses[index] += shift;
    int32_t goalFrame = 0;
    ReplayCoins(stageFolder, presses, maxFrames, goalFrame, options);
    return goalFrame > 0;
}

}  // namespace

RouteSlack MeasureSlack(const std::string& stageFolder, const std::vector<int32_t>& presses, int32_t goalFrame,
                        const SolveOptions& options) {
    RouteSlack slack;
    slack.windowFrames = 2 * kMaxShift + 1;
    const int32_t maxFrames = goalFrame + 200;
    for (std::size_t k = 0; k < presses.size(); ++k) {
        // The frames the press may take without meeting a neighbour (frame 1 is the first a press can land in).
        const int32_t earliest = k > 0 ? presses[k - 1] + 1 : 1;
        const int32_t latest = k + 1 < presses.size() ? presses[k + 1] - 1 : presses[k] + kMaxShift;
        int32_t window = 1;
        for (int32_t shift = 1; shift <= kMaxShift && presses[k] - shift >= earliest; ++shift) {
            if (!FinishesWith(stageFolder, presses, k, -shift, maxFrames, options)) break;
            ++window;
        }
        for (int32_t shift = 1; shift <= kMaxShift && presses[k] + shift <= latest; ++shift) {
            if (!FinishesWith(stageFolder, presses, k, shift, maxFrames, options)) break;
            ++window;
        }
        if (k == 0 || window < slack.windowFrames) {
            slack.windowFrames = window;
            slack.pressFrame = presses[k];
            slack.tightPresses = 0;
        }
        if (window == slack.windowFrames) ++slack.tightPresses;
    }
    if (slack.pressFrame > 0)
        HeroBeforeFrame(stageFolder, presses, slack.pressFrame, slack.heroX, slack.heroY, options);
    return slack;
}

}  // namespace solver
