#include "launcher_main.h"

#include <iostream>
#include <utility>

#include "menu_definition.h"
#include "termination.h"
#include "user_folders.h"

MenuScreenKind screenKindFor(const std::string& gtype) {
    if (gtype == "Gx") return MenuScreenKind::TextGrid;
    if (gtype == "Gy") return MenuScreenKind::LargeText;
    return MenuScreenKind::Pictures;  // "Fz", the empty default and everything else
}

namespace kel6 {

std::string MenuPathFromArguments(int argc, const char* const* argv) {
    if (argc < 2) return DefaultMenuPath(std::cerr);
    std::string path = argv[1];
    for (int i = 2; i < argc; ++i) path += std::string(" ") + argv[i];
    return path;
}

std::string DefaultMenuPathOf(const user_folders::Environment& env, std::ostream& err) {
    if (user_folders::layoutOf(env) == user_folders::Layout::Portable) return "./index.ini";
    const std::string folder = user_folders::configFolderOf(env, "kel6");
    const std::string menu = folder + "/index.ini";
    std::string error;
    if (!user_folders::makeFolder(folder, error)) {
        err << "kel6: 設定フォルダを使えません: " << error << "\n";
        return "";
    }
    if (!user_folders::seedFile(menu, user_folders::dataFolderOf(env, "kel6") + "/index.ini", error))
        err << "kel6: メニューファイルを用意できません: " << error << "\n";
    return menu;
}

std::string DefaultMenuPath(std::ostream& err) { return DefaultMenuPathOf(user_folders::currentEnvironment(), err); }

namespace {

enum class CycleEnd { NextCycle, BlockRan, Stop, End };

// `notice`: shown as the menu appears (from the cycle before), replaced by what this cycle's block leaves.
CycleEnd runCycle(const std::string& menuPath, LauncherPlatform& platform, MenuScreenFactory& screens,
                  std::string& notice) {
    MenuDefinition menu(platform);
    menu.P_File = menuPath;
    menu.INI_Load();
    menu.INI_Save();  // the file is written back in its normal form at every cycle
    menu.Notice = std::exchange(notice, std::string());

    {
        std::unique_ptr<MenuScreen> screen = screens.create(screenKindFor(menu.Kel_GType));
        if (!screen) throw MenuScreenGone("no menu screen can be shown");
        screen->同期(menu);
    }
    screens.screenReleased();
    if (termination::requested()) return CycleEnd::Stop;
    platform.menuHidden();

    // Closed without a choice (or a number that names no item): the menu comes up again, as a
    // kiosk user expects; only an item ends the launcher.
    if (menu.DL_Index < 1 || menu.DL_Index > menu.itemCount()) return CycleEnd::NextCycle;

    const std::string word = menu.F_RunWord();
    if (word == "stop") return CycleEnd::Stop;
    if (word == "end" || word.empty()) return CycleEnd::End;
    menu.Notice.clear();
    platform.setLeaveHold(menu.Kel_LeaveHold);
    menu.F_Run("");
    notice = menu.Notice;
    return termination::requested() ? CycleEnd::Stop : CycleEnd::BlockRan;
}

}  // namespace

int Main(const std::string& menuPath, LauncherPlatform& platform, MenuScreenFactory& screens, bool onceOnly) {
    platform.screenSaverOff();
    std::string notice;
    try {
        for (;;) {
            switch (runCycle(menuPath, platform, screens, notice)) {
                case CycleEnd::NextCycle: continue;
                case CycleEnd::BlockRan:
                    if (!onceOnly) continue;
                    platform.screenSaverOn();
                    return 0;
                case CycleEnd::End: return 0;  // at once: the screen saver stays off
                case CycleEnd::Stop: platform.screenSaverOn(); return 0;
            }
        }
    } catch (const MenuScreenGone& e) {
        std::cerr << "kel6: " << e.what() << "\n";
        platform.screenSaverOn();
        return 1;
    } catch (const MenuUnreadable& e) {
        // The first menu, or one that an open or neopen line names: a pipe or a device there would otherwise
        // hold the launcher for good, and an empty menu would leave a switch user nowhere to go.
        std::cerr << "kel6: " << e.what() << "\n";
        platform.screenSaverOn();
        return 1;
    }
}

}  // namespace kel6
