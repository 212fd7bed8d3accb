// hop4: the game. With no argument: title, the five stages, ending. With a stage name: that stage only.
// With --stage DIR [--start COL,ROW]: the stage in folder DIR only, from the start or from a cell; --replay plays
// a route's presses, --test-play keeps the result out of the play log (launch_options.h).
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "crash_signals.h"
#include "game.h"
#include "platform_sdl.h"
#include "program_info.h"
#include "setting_assignment.h"
#include "user_folders.h"

namespace {

const char* const kUsage =
    "usage: hop4 [STAGE]\n"
    "       hop4 --stage DIR [--start COL,ROW] [--replay F1,F2,...] [--test-play]\n"
    "Without an argument: the title, the five stages and the ending. With a stage name (a folder under the\n"
    "data folder, e.g. 草原): that stage only.\n"
    "  --stage DIR          play the stage in folder DIR only\n"
    "  --start COL,ROW      start the hero at rest in that terrain cell (with --stage)\n"
    "  --replay F1,F2,...   press the button before exactly those play frames (from 1, rising), as the route\n"
    "                       hop4-solve --json prints; other presses are ignored (with --stage)\n"
    "  --test-play          a try-out: the finished stage adds no line to the play log (with --stage)\n"
    "  --set KEY=VALUE      write one setting into hop4.ini and end (repeat for more keys)\n"
    "  --help, --version    this text, the version\n"
    "Settings: hop4.ini; play log: one YYYY-MM.log a month. Beside the program in a portable suite folder,\n"
    "in $XDG_CONFIG_HOME/hop4 and $XDG_STATE_HOME/hop4 when installed (see hop4(6)).\n";

// hop4 --set KEY=VALUE [--set KEY=VALUE...]: the settings are written in order; the first that cannot be
// written ends the run, and those before it stay written.
int assignSettings(int argc, char** argv) {
    const std::string ini = user_folders::configFolder("hop4") + "/hop4.ini";
    for (int i = 1; i < argc; i += 2) {
        if (std::string(argv[i]) != "--set" || i + 1 >= argc) {
            std::fprintf(stderr, "hop4: usage: hop4 --set KEY=VALUE [--set KEY=VALUE...]\n");
            return 2;
        }
        const Outcome set = hop4::AssignSetting(ini, argv[i + 1]);
        if (!set) {
            std::fprintf(stderr, "hop4: %s\n", set.reason().c_str());
            return 1;
        }
        std::printf("%s: %s\n", ini.c_str(), argv[i + 1]);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (program_info::answerHelpOrVersion(argc, argv, "hop4", kUsage, std::cout)) return 0;
    if (argc > 1 && std::string(argv[1]) == "--set") return assignSettings(argc, argv);
    // The arguments: a stage name (joined by single blanks, nothing trimmed) or the options.
    const hop4::GameArguments args = hop4::ParseGameArguments(std::vector<std::string>(argv + 1, argv + argc));
    if (!args.error.empty()) {
        std::fprintf(stderr,
                     "hop4: %s\nusage: hop4 [STAGE]\n"
                     "       hop4 --stage DIR [--start COL,ROW] [--replay F1,F2,...] [--test-play]\n",
                     args.error.c_str());
        return 2;
    }

    crash_signals::install();  // a refusal is said; the game runs on without it
    hop4::SdlPlatform platform;
    platform.setIconFile(user_folders::dataFolder("games/hop4") + "/data/hop4-icon.bmp");

    int status;
    {
        // The data is read from the suite folder or the installed data folder; the settings and the play
        // log belong to the user who plays (the same folder as the data in a portable suite folder).
        hop4::Game form(platform, user_folders::dataFolder("games/hop4"),
                        user_folders::configFolder("hop4") + "/hop4.ini");
        form.LogFolder = user_folders::stateFolder("hop4");
        form.StageFolder = args.stageFolder;
        form.StartAt = args.start;
        form.Replay = args.replay;
        form.TestPlay = args.testPlay;
        status = hop4::RunGame(form, args.commandLine);
    }
    return status;
}
