#include "stage_solver.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <unordered_map>

#include "game.h"
#include "harness.h"
#include "stage_folder.h"

namespace solver {

namespace {

struct HeroState {
    int32_t x = 0, y = 0;
    double vx = 0, vy = 0;
    int32_t dir = 1;
    hop4::MotionState motion = hop4::MotionState::Walk;
    hop4::PowerUpState power = hop4::PowerUpState::Normal;
    uint8_t sincePress = 0;   // frames since the last press, held at the press gap
    uint32_t itemsTaken = 0;  // bit k: item cell k is gone

    bool operator==(const HeroState& o) const {
        return x == o.x && y == o.y && std::memcmp(&vx, &o.vx, sizeof vx) == 0 &&
               std::memcmp(&vy, &o.vy, sizeof vy) == 0 && dir == o.dir && motion == o.motion && power == o.power &&
               sincePress == o.sincePress && itemsTaken == o.itemsTaken;
    }
};

struct HeroStateHash {
    std::size_t operator()(const HeroState& s) const {
        uint64_t vx, vy;
        std::memcpy(&vx, &s.vx, sizeof vx);
        std::memcpy(&vy, &s.vy, sizeof vy);
        uint64_t h = (uint64_t(uint32_t(s.x)) << 32) ^ uint32_t(s.y);
        auto mix = [&h](uint64_t v) { h = (h ^ v) * 0x100000001b3ull + (h >> 29); };
        mix(vx);
        mix(vy);
        mix(uint64_t(uint32_t(s.dir)) | (uint64_t(s.motion) << 32) | (uint64_t(s.power) << 40) |
            (uint64_t(s.sincePress) << 48));
        mix(s.itemsTaken);
        return std::size_t(h ^ (h >> 31));
    }
};

struct Cell {
    int32_t column, row;
    char32_t letter;
};

// One loaded stage on the headless game, with the means to put the hero into any state and run a frame.
class StageRunner {
public:
    StageRunner(const std::string& stageFolder, const SolveOptions& options) : folder_(stageFolder), options_(options) {
        const hop4::StageFolder stage = hop4::ResolveStageFolder(stageFolder);
        form_ = std::make_unique<hop4::Game>(platform_, stage.program, "");
        form_->MoveSpeed = options.moveSpeed;
        form_->JumpPower = options.jumpPower;
        form_->ステージ設定(stage.stage, stage.name, "");
        form_->Motion = hop4::MotionState::Walk;
        form_->PowerUp = hop4::PowerUpState::Normal;
        form_->HeroDir = 1;
        const hop4::MapLayer& front = form_->FrontMap;
        for (int32_t r = 1; r <= front.rows(); ++r) {
            for (int32_t c = 1; c <= front.length(r); ++c) {
                const char32_t cell = front.cell(c, r);
                if (cell == U'H' || cell == U'I') items_.push_back({c, r, cell});
                if (cell == U'F') coins_.push_back({c, r, cell});
            }
        }
        if (items_.size() > 32) throw std::runtime_error(stageFolder + ": more than 32 items");
    }

    hop4::Game& form() { return *form_; }
    std::size_t coinCount() const { return coins_.size(); }

    HeroState read() {
        HeroState s;
        s.x = form_->HeroX;
        s.y = form_->HeroY;
        s.vx = form_->HeroVX;
        s.vy = form_->HeroVY;
        s.dir = form_->HeroDir;
        s.motion = form_->Motion;
        s.power = form_->PowerUp;
        for (std::size_t k = 0; k < items_.size(); ++k)
            if (form_->FrontMap.cell(items_[k].column, items_[k].row) != items_[k].letter) s.itemsTaken |= 1u << k;
        return s;
    }

    void write(const HeroState& s) {
        form_->HeroX = form_->HeroPrevX = s.x;
        form_->HeroY = form_->HeroPrevY = s.y;
        form_->HeroVX = s.vx;
        form_->HeroVY = s.vy;
        form_->HeroDir = s.dir;
        form_->Motion = s.motion;
        form_->PowerUp = s.power;
        for (std::size_t k = 0; k < items_.size(); ++k)
            form_->FrontMap.setCell(items_[k].column, items_[k].row, (s.itemsTaken >> k) & 1 ? U' ' : items_[k].letter);
        if (form_->StageCoins != 0) {  // coins never change the motion: put them back for the next state
            for (const Cell& coin : coins_) form_->FrontMap.setCell(coin.column, coin.row, coin.letter);
            form_->StageCoins = 0;
        }
    }

    // One frame; true when it reached a goal.
    bool step(bool press, int32_t& goalDigit) {
        if (press) form_->KeyHit = vb::True;
        std::string stageState;
        goalDigit = 0;
        form_->ゲーム処理(stageState, goalDigit);
        return !stageState.empty();
    }

private:
    std::string folder_;
    SolveOptions options_;
    hop4::HeadlessPlatform platform_;
    std::unique_ptr<hop4::Game> form_;
    std::vector<Cell> items_, coins_;
};

constexpr int32_t kGoal = -1;  // successor: the frame reached a goal
constexpr int32_t kNone = -2;  // successor not computed (search stopped)

struct Node {
    HeroState state;
    int32_t parent = -1;
    int32_t frame = 0;
    bool pressed = false;
    int32_t next[2] = {kNone, kNone};  // without press, with press
};

std::vector<int32_t> RouteTo(const std::vector<Node>& nodes, int32_t index, bool lastPressed, bool addLast) {
    std::vector<int32_t> presses;
    if (addLast && lastPressed) presses.push_back(nodes[index].frame + 1);
    for (int32_t n = index; nodes[n].parent >= 0; n = nodes[n].parent)
        if (nodes[n].pressed) presses.push_back(nodes[n].frame);
    std::reverse(presses.begin(), presses.end());
    return presses;
}

// A press that leaves the hero as it would be without it, or that only holds gravity off for one frame of a
// jump without an item (the same motion and facing as without the press), is no choice a player steers by.
// Leaving it out keeps the airborne states to one per take-off instead of one per pattern of button mashing.
bool PressChangesNothing(const HeroState& before, const HeroState& without, const HeroState& with) {
    HeroState same = with;
    same.sincePress = without.sincePress;
    if (same == without) return true;
    const bool plainJump = before.motion == hop4::MotionState::Jump || before.motion == hop4::MotionState::WallJump;
    return plainJump && before.power == hop4::PowerUpState::Normal && with.motion == without.motion &&
           with.dir == without.dir && with.itemsTaken == without.itemsTaken && with.power == without.power;
}

}  // namespace

int32_t ReplayCoins(const std::string& stageFolder, const std::vector<int32_t>& presses, int32_t maxFrames,
                    int32_t& goalFrame, const SolveOptions& options) {
    StageRunner runner(stageFolder, options);
    goalFrame = 0;
    std::size_t next = 0;
    for (int32_t frame = 1; frame <= maxFrames; ++frame) {
        const bool press = next < presses.size() && presses[next] == frame;
        if (press) ++next;
        int32_t digit = 0;
        if (runner.step(press, digit)) {
            goalFrame = frame;
            break;
        }
    }
    return runner.form().StageCoins;
}

void HeroBeforeFrame(const std::string& stageFolder, const std::vector<int32_t>& presses, int32_t frame, int32_t& heroX,
                     int32_t& heroY, const SolveOptions& options) {
    StageRunner runner(stageFolder, options);
    std::size_t next = 0;
    for (int32_t f = 1; f < frame; ++f) {
        const bool press = next < presses.size() && presses[next] == f;
        if (press) ++next;
        int32_t digit = 0;
        if (runner.step(press, digit)) break;
    }
    heroX = runner.form().HeroX;
    heroY = runner.form().HeroY;
}

SolveResult SolveStage(const std::string& stageFolder, const SolveOptions& options) {
    StageRunner runner(stageFolder, options);
    SolveResult result;
    result.coinsInStage = int32_t(runner.coinCount());

    if (options.pressGap < 1 || options.pressGap > 100)
        throw std::runtime_error("the press gap lies between 1 and 100");
    const uint8_t gap = uint8_t(options.pressGap);
    std::vector<Node> nodes;
    std::unordered_map<HeroState, int32_t, HeroStateHash> seen;
    HeroState start = runner.read();
    start.sincePress = gap;
    nodes.push_back({start, -1, 0, false, {kNone, kNone}});
    seen.emplace(nodes[0].state, 0);

    int32_t goalFrom = -1;
    bool goalPress = false;
    if (options.progress) options.progress(nodes.size(), 0);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (options.progress && i > 0 && options.progressEvery > 0 && i % options.progressEvery == 0)
            options.progress(nodes.size(), nodes[i].frame);
        if (nodes.size() >= options.stateLimit) {
            result.complete = false;
            break;
        }
        if (!options.checkTraps && goalFrom >= 0) break;
        // Without a press first, then with one; a press is a choice only when it changes the motion.
        HeroState without;
        for (int press = 0; press < 2; ++press) {
            if (press == 1 && nodes[i].state.sincePress < gap) continue;  // too soon after the last press
            runner.write(nodes[i].state);
            int32_t digit = 0;
            if (runner.step(press == 1, digit)) {
                nodes[i].next[press] = kGoal;
                if (goalFrom < 0) {
                    goalFrom = int32_t(i);
                    goalPress = press == 1;
                    result.goalDigit = digit;
                }
                continue;
            }
            HeroState after = runner.read();
            after.sincePress = press == 1 ? 1 : uint8_t(std::min<int>(gap, nodes[i].state.sincePress + 1));
            if (press == 0) without = after;
            if (press == 1 && nodes[i].next[0] != kGoal && PressChangesNothing(nodes[i].state, without, after))
                continue;
            auto [where, inserted] = seen.emplace(after, int32_t(nodes.size()));
            if (inserted) nodes.push_back({after, int32_t(i), nodes[i].frame + 1, press == 1, {kNone, kNone}});
            nodes[i].next[press] = where->second;
        }
    }
    result.states = nodes.size();
    std::size_t farthest = 0;  // for a stage that cannot be finished: how far the hero gets
    for (std::size_t k = 0; k < nodes.size(); ++k)
        if (nodes[k].state.x > nodes[farthest].state.x) farthest = k;
    result.farthestX = nodes[farthest].state.x;
    result.farthestY = nodes[farthest].state.y;
    result.farthestPresses = RouteTo(nodes, int32_t(farthest), false, false);
    if (goalFrom >= 0) {
        result.finishable = true;
        result.frames = nodes[goalFrom].frame + 1;
        result.presses = RouteTo(nodes, goalFrom, goalPress, true);
        int32_t goalFrame = 0;
        result.coinsOnRoute = ReplayCoins(stageFolder, result.presses, result.frames, goalFrame, options);
        if (goalFrame != result.frames) throw std::runtime_error(stageFolder + ": the route does not replay");
    }

    if (options.checkTraps && result.complete) {
        // Backwards from the frames that reach a goal: every state that can get there is good.
        const std::size_t count = nodes.size();
        std::vector<int32_t> firstIn(count + 1, 0), from;
        for (const Node& node : nodes)
            for (int32_t to : node.next)
                if (to >= 0) ++firstIn[to + 1];
        for (std::size_t k = 0; k < count; ++k) firstIn[k + 1] += firstIn[k];
        from.resize(firstIn[count]);
        std::vector<int32_t> fill(firstIn.begin(), firstIn.end() - 1);
        for (std::size_t k = 0; k < count; ++k)
            for (int32_t to : nodes[k].next)
                if (to >= 0) from[fill[to]++] = int32_t(k);
        std::vector<char> good(count, 0);
        std::vector<int32_t> work;
        for (std::size_t k = 0; k < count; ++k)
            if (nodes[k].next[0] == kGoal || nodes[k].next[1] == kGoal) {
                good[k] = 1;
                work.push_back(int32_t(k));
            }
        while (!work.empty()) {
            const int32_t k = work.back();
            work.pop_back();
            for (int32_t e = firstIn[k]; e < firstIn[k + 1]; ++e)
                if (!good[from[e]]) {
                    good[from[e]] = 1;
                    work.push_back(from[e]);
                }
        }
        for (std::size_t k = 0; k < count; ++k) {
            if (good[k]) continue;
            if (result.trapStates++ == 0) {  // nodes are in frame order: the first is the earliest
                result.trapFrame = nodes[k].frame;
                result.trapX = nodes[k].state.x;
                result.trapY = nodes[k].state.y;
                runner.write(nodes[k].state);
                result.trapMotion = hop4::HeroStateName(runner.form().Motion);
                result.trapPresses = RouteTo(nodes, int32_t(k), false, false);
            }
        }
    }
    return result;
}

}  // namespace solver
