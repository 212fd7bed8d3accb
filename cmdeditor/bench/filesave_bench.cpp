// "FileSave" on a command section of 999 lines: the box's text taken in, every line written through the settings
// class's rules, the file replaced and flushed to disk (goal: below 100 ms). The menu file lies in the system's
// temporary folder, on disk, so the flush is part of the figure.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "command_lines_window.h"
#include "settings_file.h"

static void BM_FileSave_999Lines(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "cmdpad-bench-XXXXXX").string();
    const std::filesystem::path folder = ::mkdtemp(pattern.data());
    const std::string menu = (folder / "index.ini").string();

    // A menu as the launcher writes it back: its settings, six items, then the command lines.
    C_loINI3 kel;
    kel.Pr_IniFile = menu;
    kel.Pr_IniLabel = "Kel6";
    kel.Set_iniLONG("Interval1", 3000);
    kel.Set_iniSTR("GType", "Gx");
    kel.Pr_IniLabel = "HM1.4";
    for (int n = 1; n <= 6; ++n) kel.Set_iniSTR(std::to_string(n) + "_Text", "ゲーム " + std::to_string(n));

    MenuCommandLines dv;
    dv.Ini.P_File = menu;
    const char* samples[] = {"rem ゲームを起動する", "*game",     "exerunwait hop4 草原２", "key a", "beep", "return",
                             "open menu2.ini",       " *indented"};
    for (int n = 0; n < 998; ++n) dv.LinesAdd(samples[n % 8]);
    dv.LinesAdd("code_end");
    CommandLinesWindow form(dv);
    int round = 0;
    for (auto _ : state) {
        // Every save changes one line, so every save really writes and flushes the file.
        state.PauseTiming();
        dv.LineList[1] = "rem " + std::to_string(round++);
        form.showLines();
        state.ResumeTiming();
        form.fileSave();
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_FileSave_999Lines)->Unit(benchmark::kMillisecond);
