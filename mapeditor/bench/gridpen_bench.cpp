// Timings of the map document on a full document (3 layers x 999 lines x 1000 columns) and of one
// redraw of the window's grid. Goals: read and write below 150 ms each, the automatic fill below 50 ms,
// one redraw below 2 ms; one full redraw with the stage's pictures on a 1920 x 1080 window, at 100 % and at
// 400 %, painted to the end, below 8 ms.
// Measured (Release, a double-byte letter in every eighth cell, a shared 2-core machine under a load of about 10,
// wall clock / CPU): write 25 ms / 10 ms (the file flushed to disk), read 23 ms / 14 ms, automatic fill
// 13 ms / 8 ms, one redraw of the grid 0.08 ms / 0.05 ms. The full redraw with pictures, every cell a picture in
// two layers and a letter, under a load of 10 to 13: 100 % (800 cells) 6-11 ms / 4.0-5.4 ms, 400 % (50 cells)
// 7 ms / 2.8-3.2 ms; the letters are about half of it. The latest figures: docs/BENCHMARKS.md.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <filesystem>

#include "layer_commands.h"
#include "map_editor_window.h"
#include "map_file.h"
#include "map_grid.h"

namespace {

using namespace gridpen;

// Every cell filled: walls, ground, blanks and some double-byte letters; no end marks, so every
// line of every layer is read and written.
MapData fullDocument() {
    MapData doc;
    const char32_t letters[] = {U'A', U'B', U'C', U' ', U' ', U'D', U'草', U'F'};
    for (int layer = 1; layer <= kLayerCount; ++layer)
        for (int line = 1; line <= kLineCount; ++line)
            for (int column = 1; column <= kColumnCount; ++column)
                doc.put(layer, line, column, column == 2 ? U' ' : letters[(line * 7 + column * 3 + layer) % 8]);
    // The last column set everywhere, so every line is 1000 columns wide.
    for (int layer = 1; layer <= kLayerCount; ++layer)
        for (int line = 1; line <= kLineCount; ++line) doc.put(layer, line, kColumnCount, U'Z');
    return doc;
}

std::string benchFile() { return (std::filesystem::temp_directory_path() / "gridpen-bench-map.txt").string(); }

void BM_MapWrite(benchmark::State& state) {
    const MapData doc = fullDocument();
    for (auto _ : state) {
        const WriteReport report = MapWrite(doc, benchFile());
        if (!report.ok) state.SkipWithError(report.error.c_str());
    }
}
BENCHMARK(BM_MapWrite)->Unit(benchmark::kMillisecond);

void BM_MapRead(benchmark::State& state) {
    MapWrite(fullDocument(), benchFile());
    MapData doc;
    for (auto _ : state) {
        const ReadReport report = MapRead(doc, benchFile());
        if (!report.ok) state.SkipWithError(report.error.c_str());
    }
    std::filesystem::remove(benchFile());
}
BENCHMARK(BM_MapRead)->Unit(benchmark::kMillisecond);

void BM_AutoFill(benchmark::State& state) {
    const MapData original = fullDocument();
    MapData doc;
    for (auto _ : state) {
        state.PauseTiming();
        doc = original;
        state.ResumeTiming();
        AutoFill(doc);
    }
}
BENCHMARK(BM_AutoFill)->Unit(benchmark::kMillisecond);

class SilentDialogs : public EditorDialogs {
public:
    QString chooseMapFile(QWidget*, const QString&, const QString&) override { return {}; }
    QString chooseSaveFile(QWidget*, const QString&, const QString&) override { return {}; }
    Answer ask(QWidget*, const QString&, const QString&, bool, Answer) override { return Answer::No; }
    void tell(QWidget*, const QString&, const QString&, Kind) override {}
    bool tellWithAction(QWidget*, const QString&, const QString&, Kind, const QString&) override { return false; }
    int chooseStageLook(QWidget*, const QString&, const QList<StageLook>&) override { return -1; }
};

void BM_Redraw(benchmark::State& state) {
    SilentDialogs dialogs;
    MapEditorWindow form(dialogs, QStringLiteral("/nonexistent"));
    form.document() = fullDocument();
    form.selectLayer(2);
    for (auto _ : state) form.表示更新();
}
BENCHMARK(BM_Redraw)->Unit(benchmark::kMicrosecond);

// Sheets with a different pattern in every picture, so no copy is trivially uniform.
void writeSheet(const QString& path, int width, int height, bool keyed) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y,
                           keyed && (x + y) % 7 == 0 ? qRgb(0, 0, 0) : qRgb(x * 7 % 256, y * 5 % 256, (x ^ y) % 256));
    image.save(path, "BMP");
}

// The whole grid repainted: the redraw from the document and the paint of every cell with its pictures.
void BM_RedrawWithPictures(benchmark::State& state) {
    const QString folder = QDir::tempPath() + QStringLiteral("/gridpen-bench-pictures");
    QDir().mkpath(folder + QStringLiteral("/data"));
    writeSheet(folder + QStringLiteral("/map2.bmp"), 320, 32, false);
    writeSheet(folder + QStringLiteral("/map3.bmp"), 320, 98, true);
    writeSheet(folder + QStringLiteral("/data/syujinkou.bmp"), 66, 330, true);
    SilentDialogs dialogs;
    MapEditorWindow form(dialogs, folder);  // an untitled document takes its pictures from this folder
    form.resize(1920, 1080);
    form.show();
    form.document() = fullDocument();
    form.setZoom(static_cast<int>(state.range(0)));
    form.selectLayer(2);
    if (!form.picturesShown()) state.SkipWithError("the pictures did not load");
    QImage target(form.grid()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        form.表示更新();
        QPainter painter(&target);
        form.grid()->render(&painter);
    }
    state.counters["cells"] = form.grid()->cellCount();
    QDir(folder).removeRecursively();
}
BENCHMARK(BM_RedrawWithPictures)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
