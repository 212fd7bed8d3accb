// Opening and saving a menu of 200 items, each with a picture, a highlight picture and a block of command lines
// (goal: below 50 ms each). The menu lies in the system's temporary folder, on disk, so saving includes the flush.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "menu_document.h"

namespace {

constexpr int kItems = 200;

// A menu as a caregiver's big text grid would be: 200 items, every kind of action, written by the editor.
std::string makeMenu(const std::filesystem::path& folder) {
    menupen::MenuState state;
    state.settings.gtype = "Gx";
    state.settings.columns = 20;
    state.settings.rows = 10;
    for (int n = 1; n <= kItems; ++n) {
        state.items.push_back({"項目 " + std::to_string(n), "menu/pic" + std::to_string(n) + ".png",
                               "menu/pic" + std::to_string(n) + "_highlight.png", "", ""});
        menupen::ItemAction action;
        switch (n % 4) {
            case 0:
                action.kind = menupen::ActionKind::StartProgram;
                action.program = "hop4";
                action.arguments = {"草原", "--windowed"};
                break;
            case 1:
                action.kind = menupen::ActionKind::SendKeys;
                action.keys = {{65, true, false}, {13, false, false}};
                break;
            case 2:
                action.kind = menupen::ActionKind::OpenMenu;
                action.menuPath = (folder / "sub.ini").string();
                break;
            default: action.kind = menupen::ActionKind::Beep; break;
        }
        menupen::setItemAction(state, state.items.size() - 1, action);
    }
    const std::string path = (folder / "index.ini").string();
    std::string error;
    menupen::MenuDocument document = menupen::MenuDocument::fresh(state);
    document.change([](menupen::MenuState& s) { s.settings.intervalMs = 3000; });
    if (!document.saveAs(path, error)) throw std::runtime_error(error);
    return path;
}

struct BenchFolder {
    std::filesystem::path path;
    BenchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "menupen-bench-XXXXXX").string();
        path = ::mkdtemp(pattern.data());
    }
    ~BenchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

}  // namespace

static void BM_MenupenOpen_200Items(benchmark::State& state) {
    BenchFolder folder;
    const std::string path = makeMenu(folder.path);
    for (auto _ : state) {
        menupen::MenuDocument document = menupen::MenuDocument::fromBytes("");
        std::string error;
        if (!menupen::MenuDocument::open(path, document, error)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(document.state().items.size());
    }
}
BENCHMARK(BM_MenupenOpen_200Items)->Unit(benchmark::kMillisecond);

static void BM_MenupenSave_200Items(benchmark::State& state) {
    BenchFolder folder;
    const std::string path = makeMenu(folder.path);
    menupen::MenuDocument document = menupen::MenuDocument::fromBytes("");
    std::string error;
    menupen::MenuDocument::open(path, document, error);
    int round = 0;
    for (auto _ : state) {
        // Every save changes one text, so every save really writes and flushes the file.
        state.PauseTiming();
        document.change([&](menupen::MenuState& s) { s.items[0].text = "項目 " + std::to_string(round++); });
        state.ResumeTiming();
        if (!document.saveAs(path, error)) state.SkipWithError(error.c_str());
    }
}
BENCHMARK(BM_MenupenSave_200Items)->Unit(benchmark::kMillisecond);
