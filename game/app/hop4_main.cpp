// hop4: the game. With no argument: title, the five stages, ending. With a stage name: that stage only.
#include <csignal>
#include <string>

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
    // The arguments joined by single blanks, as one command-line text; nothing trimmed.
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) commandLine += ' ';
        commandLine += argv[i];
    }

    hop4::SdlPlatform platform;
    g_platform = &platform;
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) std::signal(sig, onCrash);

    int status;
    {
        hop4::Form1 form(platform, program::folder(), settings::defaultFile());
        status = hop4::RunGame(form, commandLine);
    }
    g_platform = nullptr;
    return status;
}
