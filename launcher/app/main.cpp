// kel6: the joystick menu launcher.
//   kel6 [MENU FILE]               run the menu (default: DefaultMenuPath, launcher_main.h)
//   kel6 --dry-run MENU LABEL      print what the block behind LABEL would do, and exit
#include <iostream>
#include <string>

#include "dry_run.h"
#include "launcher_main.h"
#include "linux_platform.h"
#include "program_info.h"
#include "session_bus_check.h"
#include "termination_signals.h"

namespace {

const char* const kUsage =
    "usage: kel6 [MENU_FILE]\n"
    "       kel6 --dry-run MENU_FILE LABEL\n"
    "The joystick menu launcher: shows the menu of MENU_FILE (the arguments joined by single blanks) full\n"
    "screen and runs the command block behind the chosen item. Without a file: ./index.ini in a portable\n"
    "suite folder, $XDG_CONFIG_HOME/kel6/index.ini (copied from the sample menu the first time) when\n"
    "installed (see kel6(1)).\n"
    "  --dry-run MENU_FILE LABEL  print what the block behind LABEL would do, and exit\n"
    "  --help, --version          this text, the version\n";

}  // namespace

int main(int argc, char** argv) {
    if (program_info::answerHelpOrVersion(argc, argv, "kel6", kUsage, std::cout)) return 0;
    if (argc >= 2 && std::string(argv[1]) == "--dry-run") {
        if (argc != 4) {
            std::cerr << "usage: kel6 --dry-run MENU LABEL\n";
            return 2;
        }
        return kel6::DryRun(argv[2], argv[3], std::cout, std::cerr);
    }

    // SIGTERM, SIGINT and SIGHUP end the launcher as its stop item does.
    termination::installSignalHandlers();

    // Every argument belongs to the menu path, so the screens see the program name only.
    const std::string menuPath = kel6::MenuPathFromArguments(argc, argv);
    // Before SDL and Qt start: a session bus that never answers must not hold them.
    session_bus_check::Run(std::cerr);
    LinuxPlatform platform;
    int screenArgc = 1;
    std::unique_ptr<MenuScreenFactory> screens = makeMenuScreenFactory(screenArgc, argv, platform);
    return kel6::Main(menuPath, platform, *screens);
}
