// The reading step of a speaking menu: the readings of a 200-item menu's texts, made once per menu load on the
// speaker's thread (BM_MenuReadings_200Items, MeCab already loaded), and loading MeCab with its dictionary, once per
// program at the first text with kanji (BM_MecabLoad).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "spoken_texts.h"

namespace {

constexpr int kItems = 200;

// Texts as a caregiver writes them: kanji and kana mixed, some kana only, each one different.
std::vector<std::string> menuTexts() {
    const char* const phrases[] = {"草原",       "音楽を聞く",     "ゲームで遊ぶ", "洞窟の探検",   "高所へ登る",
                                   "絵本を読む", "お母さんに電話", "散歩に行く",   "テレビを見る", "おやつ",
                                   "歯を磨く",   "寝る時間",       "手紙を書く",   "写真を見る",   "好きな歌",
                                   "おわり",     "今日の天気",     "友達と話す",   "先生を呼ぶ",   "窓を開ける"};
    std::vector<std::string> texts;
    for (int n = 0; n < kItems; ++n) texts.push_back(std::string(phrases[n % 20]) + " " + std::to_string(n / 20 + 1));
    return texts;
}

void BM_MenuReadings_200Items(benchmark::State& state) {
    const std::vector<std::string> texts = menuTexts();
    std::string failure;
    SpokenTexts spoken({}, [&failure](const std::string& why) { failure = why; });
    spoken.prepare({"草原"});  // MeCab loaded before the timing
    if (!failure.empty()) {
        state.SkipWithError(failure.c_str());
        return;
    }
    for (auto _ : state) {
        spoken.prepare(texts);
        benchmark::DoNotOptimize(spoken.spoken(texts.back()));
    }
}
BENCHMARK(BM_MenuReadings_200Items)->Unit(benchmark::kMillisecond);

void BM_MecabLoad(benchmark::State& state) {
    for (auto _ : state) {
        std::unique_ptr<KanjiReader> reader;
        const Outcome opened = KanjiReader::open({}, reader);
        if (!opened) {
            state.SkipWithError(opened.reason().c_str());
            return;
        }
        benchmark::DoNotOptimize(reader->read("草原"));
    }
}
BENCHMARK(BM_MecabLoad)->Unit(benchmark::kMillisecond);

}  // namespace
