// kel6: the joystick menu launcher.
//   kel6 [MENU FILE]               run the menu (default: DefaultMenuPath, launcher_main.h); a menu file named
//                                  that does not exist is refused (exit 2), never made
//   kel6 --dry-run MENU LABEL      print what the block behind LABEL would do, and exit
//   kel6 --once MENU               run the menu until the first chosen block has run (menupen's item trial)
//   kel6 --check MENU              print the menu's problems, one "KEY: message" a line; exit 0 none, 1 some,
//                                  2 the file cannot be read
#include <iostream>
#include <string>

#include "check_lookups.h"
#include "dry_run.h"
#include "launcher_main.h"
#include "linux_platform.h"
#include "menu_argument.h"
#include "program_info.h"
#include "refusal_notice.h"
#include "session_bus_check.h"
#include "termination_signals.h"

namespace {

// Long enough to read the notice from a few steps away, short enough not to hold a menu that opened this one.
constexpr int kRefusalNoticeMs = 6000;

const char* const kUsage =
    "usage: kel6 [MENU_FILE]\n"
    "       kel6 --dry-run MENU_FILE LABEL\n"
    "       kel6 --check MENU_FILE\n"
    "       kel6 --once MENU_FILE\n"
    "The joystick menu launcher: shows the menu of MENU_FILE (the arguments joined by single blanks) full\n"
    "screen and runs the command block behind the chosen item. Without a file: ./index.ini in a portable\n"
    "suite folder, $XDG_CONFIG_HOME/kel6/index.ini (copied from the sample menu the first time) when\n"
    "installed (see kel6(1)). A MENU_FILE that does not exist is refused (exit status 2), never made.\n"
    "  --dry-run MENU_FILE LABEL  print what the block behind LABEL would do, and exit\n"
    "  --check MENU_FILE          print each problem of the menu file as \"KEY: message\" and exit: 0 none,\n"
    "                             1 problems, 2 the file cannot be read\n"
    "  --once MENU_FILE           show the menu, run the first block chosen, and end (a trial of one item)\n"
    "  --help, --version          this text, the version\n"
    "Every key and command of a menu file: docs/MENUS.md (installed: /usr/share/doc/kel6/MENUS.md.gz).\n";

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

    if (argc >= 2 && std::string(argv[1]) == "--check") {
        if (argc != 3) {
            std::cerr << "usage: kel6 --check MENU\n";
            return 2;
        }
        return kel6::CheckMenu(argv[2], desktopLookups(), std::cout, std::cerr);
    }

    // SIGTERM, SIGINT and SIGHUP end the launcher as its stop item does.
    termination::installSignalHandlers();

    // "--once MENU": the first chosen block is run, then the launcher ends (a trial of one item).
    const bool onceOnly = argc >= 2 && std::string(argv[1]) == "--once";
    if (onceOnly) {
        if (argc < 3) {
            std::cerr << "usage: kel6 --once MENU\n";
            return 2;
        }
        argv[1] = argv[0];
        --argc;
        ++argv;
    }

    // Every argument belongs to the menu path, so the screens see the program name only.
    std::string menuPath = kel6::MenuPathFromArguments(argc, argv);
    if (argc >= 2) {
        menuPath = kel6::ExistingMenuPath(menuPath);
        if (const std::string why = kel6::WhyMenuIsRefused(menuPath); !why.empty()) {
            std::cerr << "kel6: " << why << "\n";
            int noticeArgc = 1;
            showRefusalNotice(noticeArgc, argv, why, kRefusalNoticeMs);
            return 2;
        }
    } else if (menuPath.empty()) {
        // The user's own folder cannot be used (the reason is on stderr): said on the screen, then the launcher
        // ends rather than show an empty menu that a switch user could not leave.
        int noticeArgc = 1;
        showRefusalNotice(noticeArgc, argv,
                          "kel6 の設定フォルダを使えません。フォルダのあるべき所にファイルやリンクがないか確かめてください",
                          kRefusalNoticeMs);
        return 1;
    }
    // Before SDL and Qt start: a session bus that never answers must not hold them.
    session_bus_check::Run(std::cerr);
    LinuxPlatform platform;
    int screenArgc = 1;
    std::unique_ptr<MenuScreenFactory> screens = makeMenuScreenFactory(screenArgc, argv, platform);
    return kel6::Main(menuPath, platform, *screens, onceOnly);
}
