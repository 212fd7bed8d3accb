// The stage solver: proves that a stage can be finished by searching every press / no-press choice of every
// frame through the game's own frame update (ゲーム処理), with states that behave alike merged.
//
// A state is what decides the hero's future: position, speeds, facing, motion, item held, which item
// pictures are gone from the map, and the frames since the last press. Coins and the camera never change the
// motion, so they are not part of it; the coins of the fastest route are counted by playing that route again.
//
// The player is a person with one button: presses come at least `pressGap` frames apart (4 frames = 200 ms,
// five presses a second). Without that limit a press in every frame of a jump would hold gravity off for good,
// which no player can do, and the search would have no end in sight. For the same reason a press is only
// taken where it changes the motion (a jump, kick, dash, glide or turn): a press that changes nothing, or that
// merely holds gravity off for one frame of a jump without an item, is not followed.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace solver {

struct SolveOptions {
    int32_t moveSpeed = 8;        // 移動速度
    int32_t jumpPower = 18;       // ジャンプ力
    int32_t pressGap = 4;         // frames from one press to the next, at least 1
    std::size_t stateLimit = 6'000'000;
    bool checkTraps = true;       // explore everything, then look for states with no way to a goal
    // Called once at the start and then every `progressEvery` states taken from the search, with the states
    // reached so far and the frame of the state at hand (the search runs in frame order).
    std::function<void(std::size_t states, int32_t frame)> progress;
    std::size_t progressEvery = 20'000;
};

struct SolveResult {
    bool finishable = false;
    int32_t frames = 0;           // fewest frames to a goal (the goal frame included)
    int32_t goalDigit = 0;
    int32_t coinsOnRoute = 0;     // coins taken on that route
    int32_t coinsInStage = 0;     // coins in the map
    std::vector<int32_t> presses; // the route: frames (1-based) before which the button is pressed
    std::size_t states = 0;       // distinct states reached
    bool complete = true;         // false when the state limit stopped the search
    // Traps: reachable states from which no goal can be reached any more.
    std::size_t trapStates = 0;
    int32_t trapFrame = 0, trapX = 0, trapY = 0;  // the earliest one found
    std::string trapMotion;
    std::vector<int32_t> trapPresses;            // a route into it
    // The state farthest to the right that was reached, and a route to it (where a stage gets stuck).
    int32_t farthestX = 0, farthestY = 0;
    std::vector<int32_t> farthestPresses;
};

// stageFolder: a stage folder of a data folder (…/data/草原２). Throws std::runtime_error when the stage
// cannot be loaded.
SolveResult SolveStage(const std::string& stageFolder, const SolveOptions& options = {});

// Plays presses from the start and returns the coins taken and, through goalFrame, the frame of the goal
// (0 when none is reached within maxFrames).
int32_t ReplayCoins(const std::string& stageFolder, const std::vector<int32_t>& presses, int32_t maxFrames,
                    int32_t& goalFrame, const SolveOptions& options = {});

// Plays presses from the start until just before `frame` and gives the hero's place then.
void HeroBeforeFrame(const std::string& stageFolder, const std::vector<int32_t>& presses, int32_t frame,
                     int32_t& heroX, int32_t& heroY, const SolveOptions& options = {});

}  // namespace solver
