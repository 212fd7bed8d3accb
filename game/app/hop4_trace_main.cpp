// hop4-trace: runs a stage's map through the game's frame update without screen or sound and prints the
// hero's state after every frame, for debugging, the stage solver and checks from outside.
//
//   hop4-trace STAGE_FOLDER [--press F1,F2,...] [--speed S] [--jump J] [--frames N] [--start COL,ROW]
//              [--replay F1,F2,...]
//
// One line per frame, fields separated by one tab: frame, HeroX, HeroY, HeroVX, HeroVY (four decimals),
// Motion, HeroDir, PowerUp, StageCoins, ScreenX, ScreenY, ScrollCol, ScrollRow, ScrollOffX, ScrollOffY,
// goal digit (0 until reached). A press lands before the listed frames (1-based). The run stops after the
// frame that reaches a goal, or after N frames (default 10000). --start places the hero at rest in a
// terrain cell, as hop4 --start does. --replay takes the route hop4-solve prints as "presses" (rising frame
// numbers) and plays it as hop4 --replay does: the game's frame itself presses before exactly those frames.
// UTF-8 output.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game.h"
#include "harness.h"
#include "program_info.h"
#include "stage_folder.h"

namespace {

const char* const kUsage =
    "usage: hop4-trace STAGE_FOLDER [--press F1,F2,...] [--speed S] [--jump J] [--frames N]\n"
    "                  [--start COL,ROW] [--replay F1,F2,...]\n";

const char* const kHelp =
    "usage: hop4-trace STAGE_FOLDER [--press F1,F2,...] [--speed S] [--jump J] [--frames N]\n"
    "                  [--start COL,ROW] [--replay F1,F2,...]\n"
    "Plays a stage headless and prints the hero's state frame by frame.\n"
    "  --press F1,F2,...  press the button before these frames (from 1)\n"
    "  --speed S          the setting 移動速度 (default 8)\n"
    "  --jump J           the setting ジャンプ力 (default 18)\n"
    "  --frames N         stop after N frames (default 10000)\n"
    "  --start COL,ROW    start the hero at rest in that terrain cell\n"
    "  --replay F1,F2,... the same as --press: the presses of a route hop4-solve --json found\n"
    "  --help, --version  this text, the version\n";

int usage(const std::string& why) {
    std::fprintf(stderr, "hop4-trace: %s\n%s", why.c_str(), kUsage);
    return 2;
}

// A whole number in [low, high]; false for anything else.
bool parseNumber(std::string_view text, long long low, long long high, long long& out) {
    if (text.empty()) return false;
    std::string s(text);
    char* end = nullptr;
    errno = 0;
    const long long v = std::strtoll(s.c_str(), &end, 10);
    if (errno != 0 || end != s.c_str() + s.size() || v < low || v > high) return false;
    out = v;
    return true;
}

bool parsePresses(std::string_view list, std::set<long long>& frames) {
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        long long f;
        if (!parseNumber(list.substr(0, comma), 1, INT32_MAX, f)) return false;
        frames.insert(f);
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (program_info::answerHelpOrVersion(argc, argv, "hop4-trace", kHelp, std::cout)) return 0;
    std::string folder;
    std::set<long long> presses;
    long long speed = 8, jump = 18, frames = 10000;
    std::optional<hop4::StartCell> start;
    std::optional<std::vector<int32_t>> replay;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--press" && hasValue) {
            if (!parsePresses(argv[++i], presses)) return usage("--press takes frame numbers from 1, like 5,12,40");
        } else if (arg == "--replay" && hasValue && !replay) {
            replay = hop4::ParsePressFrames(argv[++i]);
            if (!replay) return usage(std::string(hop4::kReplayRule) + ", not " + argv[i]);
        } else if (arg == "--speed" && hasValue) {
            if (!parseNumber(argv[++i], INT32_MIN, INT32_MAX, speed)) return usage("--speed takes a whole number");
        } else if (arg == "--jump" && hasValue) {
            if (!parseNumber(argv[++i], INT32_MIN, INT32_MAX, jump)) return usage("--jump takes a whole number");
        } else if (arg == "--frames" && hasValue) {
            if (!parseNumber(argv[++i], 0, INT32_MAX, frames)) return usage("--frames takes a whole number from 0");
        } else if (arg == "--start" && hasValue) {
            start = hop4::ParseStartCell(argv[++i]);
            if (!start) return usage(std::string(hop4::kStartCellRule) + ", not " + argv[i]);
        } else if (!arg.empty() && arg[0] == '-' && arg != "-") {
            return usage("unknown or incomplete option " + std::string(arg));
        } else if (folder.empty()) {
            folder = arg;
        } else {
            return usage("one stage folder only");
        }
    }
    if (folder.empty()) return usage("no stage folder given");
    if (replay && !presses.empty()) return usage("--press and --replay are two ways to give the presses: take one");
    const hop4::StageFolder stage = hop4::ResolveStageFolder(folder);

    hop4::HeadlessPlatform platform;
    hop4::Game form(platform, stage.program, "");
    form.MoveSpeed = static_cast<int32_t>(speed);
    form.JumpPower = static_cast<int32_t>(jump);
    form.StartAt = start;
    form.Replay = replay;
    try {
        form.ステージ設定(stage.stage, stage.name, "");
        form.Motion = hop4::MotionState::Walk;
        form.PowerUp = hop4::PowerUpState::Normal;
        form.HeroDir = 1;
        std::string stageState;
        int32_t goal = 0;
        for (long long frame = 1; frame <= frames && stageState.empty(); ++frame) {
            if (presses.count(frame)) form.KeyHit = vb::True;
            form.ゲーム処理(stageState, goal);
            std::printf("%lld\t%d\t%d\t%.4f\t%.4f\t%s\t%d\t%s\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\n", frame, form.HeroX,
                        form.HeroY, form.HeroVX + 0.0, form.HeroVY + 0.0,
                        std::string(hop4::HeroStateName(form.Motion)).c_str(), form.HeroDir,
                        std::string(hop4::HeroStateName(form.PowerUp)).c_str(), form.StageCoins, form.ScreenX,
                        form.ScreenY, form.ScrollCol, form.ScrollRow, form.ScrollOffX, form.ScrollOffY, goal);
        }
    } catch (const hop4::AllendSignal&) {
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "hop4-trace: %s\n", e.what());
        return 1;
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
