// Frame pacing and processor use of a running stage on the real SDL platform (run it with the dummy
// video and audio drivers): 200 frames of ゲームGO at FramePeriod 50 with drawing, page presentation and
// sound, stopped by an Esc key event. Counters:
// Arguments: frames, then what runs besides the frame loop (bit 1: drawing and presenting the page, bit 2: the
// sound device), to see where the processor time goes.
//   cpu_percent       process CPU time over wall time, in % of one core (a busy wait would be ~100)
//   frame_min_ms      the shortest frame by the millisecond tick count (must be > 50)
//   frame_median_ms   the median frame by the tick count (goal: <= 52)
//   frame_max_ms      the longest frame by the tick count
//   frame_median_us   the median frame by the high-resolution clock
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "game.h"
#include "game_folder.h"
#include "platform_sdl.h"
#include "temp_folder.h"

namespace {

double processCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

struct Frames : hop4::SequenceObserver {
    hop4::Platform& platform;
    int limit;
    std::vector<int64_t> ticks;
    std::vector<std::chrono::steady_clock::time_point> times;
    Frames(hop4::Platform& p, int n) : platform(p), limit(n) {}
    // A frame lasts from its start to the start of the next (the wait ends just before it).
    void onFrameStart(int64_t startTick) override {
        ticks.push_back(startTick);
        times.push_back(std::chrono::steady_clock::now());
    }
    void onFrame() override {
        if (static_cast<int>(ticks.size()) == limit + 1) {
            SDL_Event e{};
            e.type = SDL_KEYDOWN;
            e.key.keysym.sym = SDLK_ESCAPE;
            SDL_PushEvent(&e);
        }
    }
};

template <typename T>
T median(std::vector<T> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void BM_StageFramePacing(benchmark::State& state) {
    const int frames = static_cast<int>(state.range(0));
    const bool draw = state.range(1) & 1;
    const bool sound = state.range(1) & 2;
    TempFolder dir;
    gamefolder::MakeProgramFolder(dir.path());
    maptext::Stage stage;  // ground and no goal: the hero runs to the right end and stays
    for (int c = 1; c <= stage.width; ++c) stage.back[{c, 6}] = "C";
    gamefolder::MakeStage(dir.path(), "道", stage);

    for (auto _ : state) {
        hop4::SdlPlatform platform;
        hop4::Game form(platform, dir.path(), dir.path() + "/hop4.ini");
        form.FramePeriod = 50;
        platform.openDisplay();  // the window delivers the events, drawn into or not
        if (draw) form.初期設定();
        if (sound) form.サウンド初期設定();
        form.ステージ設定(dir.path() + "/data/道", "道", "");
        Frames watch(platform, frames);
        form.Observer = &watch;

        const double cpu0 = processCpuSeconds();
        const auto wall0 = std::chrono::steady_clock::now();
        int32_t goal = 99;
        try {
            form.ゲームGO(goal);
        } catch (const hop4::AllendSignal&) {
        }
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
        const double cpu = processCpuSeconds() - cpu0;

        std::vector<int64_t> ms;
        std::vector<double> us;
        for (std::size_t i = 1; i < watch.ticks.size(); ++i) {
            ms.push_back(watch.ticks[i] - watch.ticks[i - 1]);
            us.push_back(std::chrono::duration<double, std::micro>(watch.times[i] - watch.times[i - 1]).count());
        }
        state.counters["frames"] = static_cast<double>(ms.size());
        state.counters["cpu_percent"] = 100.0 * cpu / wall;
        state.counters["frame_min_ms"] = static_cast<double>(*std::min_element(ms.begin(), ms.end()));
        state.counters["frame_median_ms"] = static_cast<double>(median(ms));
        state.counters["frame_max_ms"] = static_cast<double>(*std::max_element(ms.begin(), ms.end()));
        state.counters["frame_median_us"] = median(us);
    }
}

BENCHMARK(BM_StageFramePacing)
    ->Args({200, 3})
    ->Args({200, 1})
    ->Args({200, 2})
    ->Args({200, 0})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
