// Soak of hop4: plays every stage along a given route RUNS times in one process, with the game's drawing
// and sound effects, on the headless platform (the clock moves 50 ms per frame, so the audio device renders
// as in play). After every run all game objects are gone; the heap still in use is printed per run and must
// not grow beyond the first run's figure. Built with AddressSanitizer, so a leak fails the process at exit.
//
//   game_soak PROGRAM_FOLDER RUNS STAGE=F1,F2,... [STAGE=...]
//
// PROGRAM_FOLDER holds data/ (the built suite folder); STAGE names a folder of data/; F1, F2 ... are the
// frames before which the button is pressed (hop4-solve --route prints them).
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game.h"
#include "harness.h"

// The sanitizer runtime's count of heap bytes in use (declared here: g++ ships no header for it).
extern "C" size_t __sanitizer_get_current_allocated_bytes();

namespace {

struct Route {
    std::string stage;
    std::vector<int> presses;
    int goalFrame = 0;  // the frame of the goal in the first run; every later run must match it
};

long residentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

// Plays one stage along its route; returns the goal frame (0 when no goal within the frame limit).
int playStage(const std::string& programFolder, const Route& route) {
    hop4::HeadlessPlatform platform;
    platform.setRenderAudio(true);
    platform.openDisplay();
    hop4::Game form(platform, programFolder, programFolder + "/soak-hop4.ini");
    form.初期設定();
    form.サウンド初期設定();
    form.ステージ設定(programFolder + "/data/" + route.stage, route.stage, "");
    form.Motion = hop4::MotionState::Walk;
    form.PowerUp = hop4::PowerUpState::Normal;
    form.HeroDir = 1;
    std::string state;
    int32_t goal = 0;
    size_t next = 0;
    for (int frame = 1; frame <= 20000; ++frame) {
        if (next < route.presses.size() && route.presses[next] == frame) {
            form.KeyHit = vb::True;
            ++next;
        }
        form.ゲーム処理(state, goal);
        form.ゲーム表示();
        form.PageFlip();
        platform.advance(50);
        if (!state.empty()) return frame;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: game_soak PROGRAM_FOLDER RUNS STAGE=F1,F2,... [STAGE=...]\n");
        return 2;
    }
    const std::string folder = argv[1];
    const int runs = std::atoi(argv[2]);
    std::vector<Route> routes;
    for (int i = 3; i < argc; ++i) {
        std::string arg = argv[i];
        const size_t eq = arg.find('=');
        if (eq == std::string::npos) {
            std::fprintf(stderr, "game_soak: %s is not STAGE=F1,F2,...\n", arg.c_str());
            return 2;
        }
        Route r;
        r.stage = arg.substr(0, eq);
        std::istringstream frames(arg.substr(eq + 1));
        for (std::string f; std::getline(frames, f, ',');)
            if (!f.empty()) r.presses.push_back(std::atoi(f.c_str()));
        routes.push_back(std::move(r));
    }

    size_t firstHeap = 0, maxHeap = 0;
    long firstRss = 0, maxRss = 0;
    int status = 0;
    std::printf("run\theap bytes in use\tresident kB\n");
    for (int run = 1; run <= runs; ++run) {
        try {
            for (Route& r : routes) {
                const int goal = playStage(folder, r);
                if (goal == 0 || (r.goalFrame != 0 && goal != r.goalFrame)) {
                    std::fprintf(stderr, "run %d: %s reached its goal at frame %d (first run: %d)\n", run,
                                 r.stage.c_str(), goal, r.goalFrame);
                    status = 1;
                }
                if (r.goalFrame == 0) r.goalFrame = goal;
            }
        } catch (const std::exception& e) {
            std::fprintf(stderr, "run %d: %s\n", run, e.what());
            return 1;
        } catch (const hop4::AllendSignal&) {
            std::fprintf(stderr, "run %d: the game ended itself\n", run);
            return 1;
        }
        const size_t heap = __sanitizer_get_current_allocated_bytes();
        const long rss = residentKb();
        if (run == 1) firstHeap = heap, firstRss = rss;
        if (heap > maxHeap) maxHeap = heap;
        if (rss > maxRss) maxRss = rss;
        std::printf("%d\t%zu\t%ld\n", run, heap, rss);
        std::fflush(stdout);
    }
    for (const Route& r : routes) std::printf("stage %s: goal at frame %d every run\n", r.stage.c_str(), r.goalFrame);
    std::printf("heap in use after run 1: %zu bytes, highest after any later run: %zu bytes\n", firstHeap, maxHeap);
    std::printf("resident after run 1: %ld kB, highest: %ld kB\n", firstRss, maxRss);
    if (maxHeap > firstHeap) {
        std::fprintf(stderr, "game_soak: the heap in use grew after the first run\n");
        status = 1;
    }
    return status;
}
