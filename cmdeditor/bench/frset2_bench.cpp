// Recolouring the whole box: FrSet2 on a command section of 999 lines (goal: below 50 ms).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTextEdit>
#include <cstdlib>

#include "form1.h"

static void BM_FrSet2_999Lines(benchmark::State& state) {
    M_dvLINE dv;
    const char* samples[] = {"rem ゲームを起動する", "*game", "exerunwait hop4 草原２", "key a", "beep",
                             "return", "open menu2.ini", " *indented"};
    for (int n = 0; n < 999; ++n) dv.LinesAdd(samples[n % 8]);
    Form1 form(dv);
    form.show();
    for (auto _ : state) {
        form.FrSet2();
        // The box lays its text out before the next paint; that is part of the cost the user waits for.
        form.Text1->document()->size();
    }
}
BENCHMARK(BM_FrSet2_999Lines)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
