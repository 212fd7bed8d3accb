// Drawing one frame of play: ゲーム表示 on a busy stage with the rain effect and the information overlay,
// and ゲーム処理 + ゲーム表示 together. The page flip is included; showing it on a screen is not (the
// platform's display stays closed).
//
//   cmake -S . -B build-draw -G Ninja -DSUITE_ONLY="common;tools;game" -DSUITE_BENCHMARKS=ON
//   cmake --build build-draw --target hop4_render_bench hop4-assets
//   build-draw/bench/hop4_render_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <string>

#include "canvas.h"
#include "game.h"
#include "harness.h"
#include "program_path.h"
#include "sheet.h"

namespace hop4 {
namespace {

// The shipped pictures when the content is built beside the benchmark, else plain coloured sheets.
Surface SheetOrPlain(Platform& platform, const std::string& path, const SheetShape& shape, int w, int h,
                     Pixel565 colour) {
    try {
        return LoadSheet(platform, path, shape);
    } catch (const SheetLoadError&) {
        Surface s(w, h, colour);
        s.setTransparentBlack(shape.transparentBlack);
        return s;
    }
}

// A stage 60 cells wide: ground and walls in the background, every foreground cell filled, rain.
struct BusyStage {
    HeadlessPlatform platform;
    Game form{platform, program::folder() + "/../suite", "/nonexistent-hop4-bench/hop4.ini"};

    BusyStage() {
        const std::string data = program::folder() + "/../suite/data";
        form.Primary = Surface(320, 240);
        form.BackBuffer = Surface(320, 240);
        form.Display.reset(new DisplayParts(form.BackBuffer, GlyphFont::Load(data + "/font16.bin")));
        form.TileSheet = SheetOrPlain(platform, data + "/草原/map2.bmp", kTileSheetShape, 320, 32, 0x2104);
        form.FrontSheet = SheetOrPlain(platform, data + "/草原/map3.bmp", kFrontSheetShape, 320, 99, 0x4208);
        form.HeroSheet = SheetOrPlain(platform, data + "/syujinkou.bmp", kHeroSheetShape, 66, 330, 0x8410);
        form.StatusStrip = SheetOrPlain(platform, data + "/null.bmp", kStatusStripShape, 320, 16, 0x0010);

        const int width = 60;
        for (int r = 1; r <= 14; ++r) {
            std::u32string terrain(width, U' '), back(width, U' '), front(width, U' ');
            for (int c = 0; c < width; ++c) {
                back[c] = r >= 10 ? U'C' : (r == 9 ? U'D' : U' ');
                front[c] = U"ACDFG"[(c + r) % 5];
            }
            if (r == 14) terrain.back() = back.back() = front.back() = U' ';
            form.TerrainMap.append(terrain + U"E");
            form.BackMap.append(back + U"E");
            form.FrontMap.append(front + U"E");
        }
        form.TerrainRows = form.BackRows = form.FrontRows = 14;
        form.MapEffect = "雨";
        form.InfoShow = vb::True;
        form.StageLabel = "草原()";
        form.HeroX = form.HeroPrevX = 272;
        form.HeroY = form.HeroPrevY = 272;
        form.HeroVX = 4;
        form.ScrollCol = 3;
        form.ScrollRow = 4;
        form.ScrollOffX = 13;
        form.ScrollOffY = 7;
        form.ScreenX = 120;
        form.ScreenY = 150;
    }
};

void BM_GameDisplayRainOverlay(benchmark::State& state) {
    BusyStage stage;
    for (auto _ : state) {
        stage.form.ゲーム表示();
        benchmark::DoNotOptimize(stage.form.Primary.row(0)[0]);
    }
}
BENCHMARK(BM_GameDisplayRainOverlay)->Unit(benchmark::kMicrosecond);

void BM_GameProcessAndDisplay(benchmark::State& state) {
    BusyStage stage;
    std::string flag;
    int32_t goal = 99;
    for (auto _ : state) {
        stage.form.ゲーム処理(flag, goal);
        stage.form.ゲーム表示();
        if (stage.form.HeroX > 32 * 50) {  // keep the hero on its stage: walk the same stretch again
            state.PauseTiming();
            stage.form.HeroX = stage.form.HeroPrevX = 272;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_GameProcessAndDisplay)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hop4
