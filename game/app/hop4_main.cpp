// hop4: the game. With no argument: title, the five stages, ending. With a stage name: that stage only.
// With --stage DIR [--start COL,ROW]: the stage in folder DIR only, from the start or from a cell; --replay plays
// a route's presses, --test-play keeps the result out of the play log (launch_options.h).
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "form1.h"
#include "platform_sdl.h"
#include "program_path.h"
#include "settings_file.h"

namespace {

hop4::SdlPlatform* g_platform = nullptr;

// A crash must not leave the screen taken: leave full screen, then die of the same signal.
void onCrash(int sig) {
    if (g_platform) g_platform->emergencyRestore();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

}  // namespace

int main(int argc, char** argv) {
    // The arguments: a stage name (joined by single blanks, nothing trimmed) or the options.
    const hop4::GameArguments args = hop4::ParseGameArguments(std::vector<std::string>(argv + 1, argv + argc));
    if (!args.error.empty()) {
        std::fprintf(stderr, "hop4: %s\nusage: hop4 [STAGE]\n"
                     "       hop4 --stage DIR [--start COL,ROW] [--replay F1,F2,...] [--test-play]\n",
                     args.error.c_str());
        return 2;
    }

    hop4::SdlPlatform platform;
    g_platform = &platform;
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) std::signal(sig, onCrash);

    int status;
    {
        hop4::Form1 form(platform, program::folder(), settings::defaultFile());
        form.StageFolder = args.stageFolder;
        form.StartAt = args.start;
        form.Replay = args.replay;
        form.TestPlay = args.testPlay;
        status = hop4::RunGame(form, args.commandLine);
    }
    g_platform = nullptr;
    return status;
}
