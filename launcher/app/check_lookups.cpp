#include "check_lookups.h"

#include <unistd.h>

#include <filesystem>

#include "menu_argument.h"
#include "picture_files.h"
#include "program_problem.h"
#include "program_start.h"
#include "user_folders.h"
#include "vbtext.h"

namespace {

// The menu a launcher started by `commandLine` shows: its arguments joined by blanks, as it takes them.
std::string menuOfLauncher(const std::string& commandLine, bool wait) {
    const std::vector<std::string> args = program_start::splitCommandLine(commandLine);
    if (args.size() < 2 || vb::LCase(std::filesystem::path(args[0]).filename().string()) != "kel6") return "";
    if (args[1].rfind("--", 0) == 0) return "";  // --check, --dry-run: no menu is shown
    std::string menu = args[1];
    for (size_t i = 2; i < args.size(); ++i) menu += " " + args[i];
    if (menu[0] != '/') {
        // "exerunwait" starts programs in the launcher's folder, "exerun" in the current one.
        const std::string folder = wait ? user_folders::configFolder("kel6") : std::filesystem::current_path().string();
        menu = folder + "/" + menu;
    }
    return kel6::ExistingMenuPath(menu);
}

}  // namespace

menu_check::Lookups desktopLookups() {
    menu_check::Lookups lookups;
    lookups.programFound = [](const std::string& commandLine) { return program_start::programFound(commandLine); };
    lookups.programProblem = whyProgramCannotStart;
    lookups.pictureReadable = [](const std::string& picture, const std::string& menuFile) {
        return !loadMenuPicture(picture, menuFile).isNull();
    };
    lookups.openedMenu = menuOfLauncher;
    return lookups;
}
