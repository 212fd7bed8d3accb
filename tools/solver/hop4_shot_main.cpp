// hop4-shot: pictures of a stage in play, for stage builders checking how a stage looks.
//   hop4-shot STAGE_FOLDER OUT_PREFIX --at F1,F2,... [--press P1,P2,...]
// Plays the stage headless from its start (the presses land before the listed frames, as in hop4-trace) and
// writes the screen after each frame of --at as OUT_PREFIX-FRAME.bmp. The stage folder must sit in a built
// suite's data folder (pictures, font and hero come from there).
#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>

#include "game.h"
#include "harness.h"
#include "program_info.h"
#include "stage_folder.h"

namespace {

std::set<long> ParseList(const std::string& text) {
    std::set<long> values;
    std::stringstream in(text);
    for (std::string item; std::getline(in, item, ',');)
        if (!item.empty()) values.insert(std::stol(item));
    return values;
}

void WriteBmp(const std::string& path, const hop4::Surface& page) {
    const int w = page.width(), h = page.height();
    const int rowBytes = (w * 3 + 3) & ~3;
    std::string out = "BM";
    auto put = [&out](unsigned value, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(char((value >> (8 * i)) & 0xff));
    };
    put(54 + rowBytes * h, 4);
    put(0, 4);
    put(54, 4);
    put(40, 4);
    put(w, 4);
    put(h, 4);
    put(1, 2);
    put(24, 2);
    put(0, 4);
    put(rowBytes * h, 4);
    put(2835, 4);
    put(2835, 4);
    put(0, 4);
    put(0, 4);
    for (int y = h - 1; y >= 0; --y) {
        int written = 0;
        for (int x = 0; x < w; ++x, written += 3) {
            const unsigned p = page.at(x, y);
            const unsigned r = (p >> 11) & 31, g = (p >> 5) & 63, b = p & 31;
            out.push_back(char((b << 3) | (b >> 2)));
            out.push_back(char((g << 2) | (g >> 4)));
            out.push_back(char((r << 3) | (r >> 2)));
        }
        for (; written < rowBytes; ++written) out.push_back('\0');
    }
    std::ofstream(path, std::ios::binary) << out;
}

}  // namespace

const char* const kUsage =
    "usage: hop4-shot STAGE_FOLDER OUT_PREFIX --at F1,F2,... [--press P1,P2,...]\n"
    "Plays a stage headless and writes the screen after each frame of --at as OUT_PREFIX-FRAME.bmp.\n"
    "  --at F1,F2,...     the frames to picture\n"
    "  --press P1,P2,...  press the button before these frames (from 1)\n"
    "  --help, --version  this text, the version\n";

int main(int argc, char** argv) {
    if (program_info::answerHelpOrVersion(argc, argv, "hop4-shot", kUsage, std::cout)) return 0;
    if (argc < 5) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const hop4::StageFolder stage = hop4::ResolveStageFolder(argv[1]);
    const std::string prefix = argv[2];
    std::set<long> at, presses;
    try {
        for (int i = 3; i + 1 < argc; i += 2) {
            const std::string option = argv[i];
            if (option == "--at")
                at = ParseList(argv[i + 1]);
            else if (option == "--press")
                presses = ParseList(argv[i + 1]);
            else
                throw std::invalid_argument("unknown option " + option);
        }
        hop4::HeadlessPlatform platform;
        platform.openDisplay();
        hop4::Game form(platform, stage.program, "");
        form.初期設定();
        form.ステージ設定(stage.stage, stage.name, "");
        form.Motion = hop4::MotionState::Walk;
        form.PowerUp = hop4::PowerUpState::Normal;
        form.HeroDir = 1;
        std::string state;
        int32_t goal = 0;
        const long last = at.empty() ? 0 : *at.rbegin();
        for (long frame = 1; frame <= last; ++frame) {
            if (presses.count(frame)) form.KeyHit = vb::True;
            if (state.empty()) form.ゲーム処理(state, goal);
            form.ゲーム表示();
            if (at.count(frame)) WriteBmp(prefix + "-" + std::to_string(frame) + ".bmp", platform.lastPage());
        }
    } catch (const hop4::AllendSignal&) {
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "hop4-shot: %s\n", e.what());
        return 1;
    }
    return 0;
}
