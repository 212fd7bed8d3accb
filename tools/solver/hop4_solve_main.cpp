// hop4-solve: proves stages finishable and prints their figures.
//   hop4-solve [--quick] [--route] [--json] STAGE_FOLDER... One line per stage: name, result, fewest frames
// (and seconds at 50 ms), coins on that route / in the stage, states searched, trap states. --quick stops at
// the first goal (no trap check); --route also prints the press frames of the fastest route (feed them to
// hop4-trace --press). Exit status 1 when a stage cannot be finished or has traps.
//
// --speed, --jump and --rate (or --ini FILE, a hop4.ini) solve with the settings a player has; each finishable
// stage also gets its route's slack (route_slack.h): the smallest window a press of the route can move in.
//
// --json is for programs that run the solver (the map editor's check): one JSON object per line instead,
// "progress" lines while a stage is searched and one "outcome" (or "error") line per stage; see kUsage.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "program_info.h"
#include "route_slack.h"
#include "settings_file.h"
#include "stage_solver.h"
#include "utf8.h"

namespace {

const char* const kUsage =
    "usage: hop4-solve [--quick] [--route] [--json] [--speed S] [--jump J] [--rate MS] [--ini FILE]\n"
    "                  STAGE_FOLDER...\n"
    "  --quick  stop at the first goal found (no trap check)\n"
    "  --route  also print the press frames of the fastest route\n"
    "  --speed S, --jump J, --rate MS   移動速度, ジャンプ力 and 動作レート as the game takes them (8, 18, 50)\n"
    "  --ini FILE  the three from a hop4.ini (section 設定); an option given beside it wins\n"
    "  A finishable stage also gets its route's slack: each press of the fastest route moved on its own, the\n"
    "  smallest run of frames it can land in and still finish (at most 21), in frames and in milliseconds\n"
    "  (a frame lasts 動作レート + 1 ms), and the press and cell where it is smallest.\n"
    "  --json   one JSON object per line (UTF-8), for programs:\n"
    "    {\"type\":\"progress\",\"stage\":S,\"states\":N,\"frame\":F}   while "
    "searching\n"
    "    "
    "{\"type\":\"outcome\",\"stage\":S,\"outcome\":O,\"finishable\":B,"
    "\"frames\":F,\"seconds\":T,\"goal\":D,\n"
    "     "
    "\"coins\":C,\"coinsInStage\":N,\"presses\":[...],\"states\":N,"
    "\"complete\":B,\"traps\":N,\n"
    "     "
    "\"cell\":{\"col\":X,\"row\":Y}|null,\"farthest\":{\"col\",\"row\","
    "\"presses\"},\n"
    "     \"trap\":{\"col\",\"row\",\"frame\",\"motion\",\"presses\"}|null,\n"
    "     \"settings\":{\"speed\":S,\"jump\":J,\"rate\":MS},\n"
    "     \"slack\":{\"frames\":W,\"ms\":M,\"press\":F,\"col\":X,\"row\":Y,\"tightPresses\":N}|null}\n"
    "    {\"type\":\"error\",\"stage\":S,\"message\":M}                 when "
    "the stage cannot be loaded\n"
    "    O is \"finishable\", \"unfinishable\", \"trap\" (a state from which "
    "no goal can be reached) or\n"
    "    \"undecided\" (the search limit was hit before a goal). \"cell\" is "
    "where to look: the farthest\n"
    "    point reached of a stage that cannot be finished, or else the first "
    "trap. Cells are numbered as\n"
    "    the game reads them: col = x / 32 (map column 1 is file column 4), "
    "row = y / 32 (row 1 is the\n"
    "    line below the layer's header), rounded down. \"presses\" are the "
    "frames before which the\n"
    "    button is pressed (from frame 1). The exit status is as without "
    "--json.\n"
    "    Strings are UTF-8: bytes of a folder name that are not UTF-8 are "
    "given as U+FFFD.\n"
    "  --help, --version  this text, the version\n";

// A whole number, all of the text.
std::optional<int32_t> WholeNumber(const std::string& text) {
    int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || at != end) return std::nullopt;
    return value;
}

// Cell index of a map pixel, rounded towards minus infinity like the game's.
int32_t CellOf(int32_t pixel) { return pixel >= 0 ? pixel / 32 : -((-pixel + 31) / 32); }

// A JSON string of `text`; bytes that are not UTF-8 (a folder named in another encoding) become U+FFFD, so
// that every line is valid UTF-8 for a strict reader.
std::string JsonString(const std::string& text) {
    std::string out = "\"";
    for (const unsigned char c : utf8::isValid(text) ? text : utf8::fromU32(utf8::toU32(text))) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

std::string JsonFrames(const std::vector<int32_t>& frames) {
    std::string out = "[";
    for (std::size_t k = 0; k < frames.size(); ++k) out += (k ? "," : "") + std::to_string(frames[k]);
    return out + "]";
}

std::string JsonCell(int32_t x, int32_t y) {
    return "{\"col\":" + std::to_string(CellOf(x)) + ",\"row\":" + std::to_string(CellOf(y)) + "}";
}

// The settings a stage is solved with, and the 動作レート that turns frames into milliseconds.
struct PlayerSettings {
    int32_t speed = 8, jump = 18, rate = 50;
};

// Milliseconds of `frames` frames: each lasts more than 動作レート milliseconds by the tick count.
int64_t FramesToMs(int32_t frames, int32_t rate) { return int64_t{frames} * (std::max(rate, 0) + 1); }

std::string JsonSettingsAndSlack(const PlayerSettings& settings, const solver::SolveResult& r,
                                 const solver::RouteSlack& slack) {
    std::string out = ",\"settings\":{\"speed\":" + std::to_string(settings.speed) +
                      ",\"jump\":" + std::to_string(settings.jump) + ",\"rate\":" + std::to_string(settings.rate) +
                      "},\"slack\":";
    if (!r.finishable) return out + "null";
    return out + "{\"frames\":" + std::to_string(slack.windowFrames) +
           ",\"ms\":" + std::to_string(FramesToMs(slack.windowFrames, settings.rate)) +
           ",\"press\":" + std::to_string(slack.pressFrame) + ",\"col\":" + std::to_string(CellOf(slack.heroX)) +
           ",\"row\":" + std::to_string(CellOf(slack.heroY)) +
           ",\"tightPresses\":" + std::to_string(slack.tightPresses) + "}";
}

void PrintJsonOutcome(const std::string& stage, const solver::SolveResult& r, const std::string& added) {
    const char* outcome = !r.finishable      ? (r.complete ? "unfinishable" : "undecided")
                          : r.trapStates > 0 ? "trap"
                                             : "finishable";
    // Where to look: for a stage that cannot be finished every state is a trap, so the farthest point reached
    // says more than the first trap (the start).
    std::string cell = "null";
    if (!r.finishable)
        cell = JsonCell(r.farthestX, r.farthestY);
    else if (r.trapStates > 0)
        cell = JsonCell(r.trapX, r.trapY);
    std::string trap = "null";
    if (r.trapStates > 0) {
        trap = JsonCell(r.trapX, r.trapY);
        trap.pop_back();
        trap += ",\"frame\":" + std::to_string(r.trapFrame) + ",\"motion\":" + JsonString(r.trapMotion) +
                ",\"presses\":" + JsonFrames(r.trapPresses) + "}";
    }
    std::string farthest = JsonCell(r.farthestX, r.farthestY);
    farthest.pop_back();
    farthest += ",\"presses\":" + JsonFrames(r.farthestPresses) + "}";
    std::printf(
        "{\"type\":\"outcome\",\"stage\":%s,\"outcome\":\"%s\",\"finishable\":%s,"
        "\"frames\":%d,\"seconds\":%.2f,"
        "\"goal\":%d,\"coins\":%d,\"coinsInStage\":%d,\"presses\":%s,\"states\":%"
        "zu,\"complete\":%s,"
        "\"traps\":%zu,\"cell\":%s,\"farthest\":%s,\"trap\":%s%s}\n",
        JsonString(stage).c_str(), outcome, r.finishable ? "true" : "false", r.frames, r.frames * 0.05, r.goalDigit,
        r.coinsOnRoute, r.coinsInStage, JsonFrames(r.presses).c_str(), r.states, r.complete ? "true" : "false",
        r.trapStates, cell.c_str(), farthest.c_str(), trap.c_str(), added.c_str());
}

void PrintText(const std::string& stage, const solver::SolveResult& r, bool route, const PlayerSettings& settings,
               const solver::RouteSlack& slack) {
    std::printf(
        "%s\t%s\tframes %d (%.1f s)\tgoal %d\tcoins %d/%d\tstates "
        "%zu%s\ttraps %zu\n",
        stage.c_str(), r.finishable ? "finishable" : "NOT FINISHABLE", r.frames, r.frames * 0.05, r.goalDigit,
        r.coinsOnRoute, r.coinsInStage, r.states, r.complete ? "" : " (limit)", r.trapStates);
    if (!r.finishable) {
        std::printf("  farthest: (%d, %d), presses", r.farthestX, r.farthestY);
        for (int32_t f : r.farthestPresses) std::printf(" %d", f);
        std::printf("\n");
    }
    if (r.trapStates > 0) {
        std::printf("  first trap: frame %d at (%d, %d) %s, presses", r.trapFrame, r.trapX, r.trapY,
                    r.trapMotion.c_str());
        for (int32_t f : r.trapPresses) std::printf(" %d", f);
        std::printf("\n");
    }
    if (r.finishable) {
        std::printf(
            "  slack: %d frames (%lld ms at 動作レート %d), press at frame %d in cell (%d, %d), %d such presses\n",
            slack.windowFrames, static_cast<long long>(FramesToMs(slack.windowFrames, settings.rate)), settings.rate,
            slack.pressFrame, CellOf(slack.heroX), CellOf(slack.heroY), slack.tightPresses);
    }
    if (route) {
        std::printf("  route:");
        for (std::size_t k = 0; k < r.presses.size(); ++k) std::printf("%s%d", k ? "," : " ", r.presses[k]);
        std::printf("\n");
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (program_info::answerHelpOrVersion(argc, argv, "hop4-solve", kUsage, std::cout)) return 0;
    solver::SolveOptions options;
    bool route = false;
    bool json = false;
    std::vector<std::string> stages;
    std::optional<int32_t> speed, jump, rate;
    std::string ini;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool takesValue = arg == "--speed" || arg == "--jump" || arg == "--rate" || arg == "--ini";
        if (takesValue && i + 1 >= argc) {
            std::fprintf(stderr, "hop4-solve: %s needs a value\n", arg.c_str());
            return 2;
        }
        if (arg == "--quick") {
            options.checkTraps = false;
        } else if (arg == "--route") {
            route = true;
        } else if (arg == "--json") {
            json = true;
        } else if (arg == "--ini") {
            ini = argv[++i];
        } else if (takesValue) {
            const std::optional<int32_t> value = WholeNumber(argv[++i]);
            if (!value) {
                std::fprintf(stderr, "hop4-solve: %s takes a whole number, not %s\n", arg.c_str(), argv[i]);
                return 2;
            }
            (arg == "--speed" ? speed : arg == "--jump" ? jump : rate) = value;
        } else {
            stages.push_back(arg);
        }
    }
    if (stages.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    PlayerSettings settings;
    if (!ini.empty()) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(ini, ec)) {
            std::fprintf(stderr, "hop4-solve: no settings file %s\n", ini.c_str());
            return 2;
        }
        try {
            settings.speed = settings::getLong(ini, "設定", "移動速度", settings.speed);
            settings.jump = settings::getLong(ini, "設定", "ジャンプ力", settings.jump);
            settings.rate = settings::getLong(ini, "設定", "動作レート", settings.rate);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "hop4-solve: %s\n", e.what());
            return 2;
        }
    }
    settings.speed = speed.value_or(settings.speed);
    settings.jump = jump.value_or(settings.jump);
    settings.rate = rate.value_or(settings.rate);
    options.moveSpeed = settings.speed;
    options.jumpPower = settings.jump;
    int status = 0;
    for (const std::string& stage : stages) {
        try {
            if (json) {
                // A program reading the lines sees each one as soon as it is written.
                options.progress = [&stage](std::size_t states, int32_t frame) {
                    std::printf(
                        "{\"type\":\"progress\",\"stage\":%s,\"states\":%zu,"
                        "\"frame\":%d}\n",
                        JsonString(stage).c_str(), states, frame);
                    std::fflush(stdout);
                };
            }
            const solver::SolveResult r = solver::SolveStage(stage, options);
            const solver::RouteSlack slack =
                r.finishable ? solver::MeasureSlack(stage, r.presses, r.frames, options) : solver::RouteSlack{};
            if (json)
                PrintJsonOutcome(stage, r, JsonSettingsAndSlack(settings, r, slack));
            else
                PrintText(stage, r, route, settings, slack);
            if (!r.finishable || r.trapStates > 0 || !r.complete) status = 1;
        } catch (const std::exception& e) {
            if (json)
                std::printf("{\"type\":\"error\",\"stage\":%s,\"message\":%s}\n", JsonString(stage).c_str(),
                            JsonString(e.what()).c_str());
            else
                std::fprintf(stderr, "hop4-solve: %s\n", e.what());
            status = 1;
        }
        std::fflush(stdout);
    }
    return status;
}
