// kel6: the joystick menu launcher.
//   kel6 [MENU FILE]               run the menu (default ./index.ini)
//   kel6 --dry-run MENU LABEL      print what the block behind LABEL would do, and exit
#include <iostream>
#include <string>

#include "dry_run.h"
#include "launcher_main.h"
#include "linux_platform.h"
#include "session_bus_check.h"
#include "termination_signals.h"

int main(int argc, char** argv) {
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
