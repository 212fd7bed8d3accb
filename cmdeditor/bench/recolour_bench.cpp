// Recolouring the whole box: showLinesColoured on a command section of 999 lines (goal: below 50 ms).
#include <benchmark/benchmark.h>

#include <QTextEdit>

#include "command_lines_window.h"

static void BM_Recolour_999Lines(benchmark::State& state) {
    MenuCommandLines dv;
    const char* samples[] = {"rem ゲームを起動する", "*game",     "exerunwait hop4 草原２", "key a", "beep", "return",
                             "open menu2.ini",       " *indented"};
    for (int n = 0; n < 999; ++n) dv.LinesAdd(samples[n % 8]);
    CommandLinesWindow form(dv);
    form.show();
    for (auto _ : state) {
        form.showLinesColoured();
        // The box lays its text out before the next paint; that is part of the cost the user waits for.
        form.box->document()->size();
    }
}
BENCHMARK(BM_Recolour_999Lines)->Unit(benchmark::kMillisecond);
