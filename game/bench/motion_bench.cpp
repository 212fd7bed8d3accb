// ゲーム処理 alone, frame after frame, on a 300-column stage with ground, walls, slopes, step walls,
// coins and arrows, the hero running and jumping through it. No drawing, no sound device.
//
//   build-play/bench/hop4_motion_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <string>

#include "game.h"
#include "harness.h"

namespace {

constexpr int Columns = 300;
constexpr int Rows = 14;

// One stretch of 20 columns, repeated: the hero walks in row 10 on the ground of row 11.
void BuildStage(hop4::Game& form) {
    std::u32string terrain[Rows], back[Rows], front[Rows];
    for (int r = 0; r < Rows; ++r) {
        terrain[r] = back[r] = front[r] = std::u32string(Columns, U' ');
    }
    for (int c = 0; c < Columns; ++c) {
        back[11 - 1][c] = U'C';
        switch (c % 20) {
            case 4: back[10 - 1][c] = U'A'; break;    // a wall one row high
            case 8: back[10 - 1][c] = U'E'; break;    // a bump
            case 12: back[8 - 1][c] = U'B'; break;    // a step wall above
            case 14: front[10 - 1][c] = U'F'; break;  // a coin
            case 17: back[7 - 1][c] = U'G'; break;    // an arrow up in the air
            default: break;
        }
    }
    hop4::MapLayer* layers[3] = {&form.TerrainMap, &form.BackMap, &form.FrontMap};
    std::u32string* rows[3] = {terrain, back, front};
    for (int l = 0; l < 3; ++l) {
        layers[l]->clear();
        for (int r = 0; r < Rows; ++r) layers[l]->append(rows[l][r] + U"E");
    }
    form.TerrainRows = form.BackRows = form.FrontRows = Rows;
}

void BM_GameFrame(benchmark::State& state) {
    hop4::HeadlessPlatform platform;
    hop4::Game form(platform, "/nonexistent-hop4-app", "/nonexistent-hop4-app/hop4.ini");
    BuildStage(form);
    form.HeroX = form.HeroPrevX = 300;
    form.HeroY = form.HeroPrevY = 32 * 10 + 16;
    std::string stageState;
    int32_t goal = 99;
    const int32_t right = 32 * (Columns + 1 - 8) + 16;
    int frame = 0;
    int64_t passes = 0;
    for (auto _ : state) {
        if (++frame % 12 == 0) form.KeyHit = vb::True;  // a press now and then
        form.ゲーム処理(stageState, goal);
        if (form.HeroX >= right - 8) {  // round again from the left end
            form.HeroX = form.HeroPrevX = 300;
            form.HeroVX = 0;
            ++passes;
        }
        benchmark::DoNotOptimize(form.HeroY);
    }
    state.counters["passes"] = static_cast<double>(passes);  // the hero gets through the whole stage
}
BENCHMARK(BM_GameFrame);

}  // namespace
