// A chooser on the terminal that lists the items and reads the chosen item's number from standard input.
// PLACEHOLDER in kel6 until the menu screens (launcher/screens/) exist; for good in the test program
// kel6_terminal, which runs whole cycles with real files and programs from a script. An empty line or a
// number naming no item counts as a window closed without a choice; the end of the input ends the launcher.
#include <iostream>
#include <string>

#include "c_dvc.h"
#include "menu_screen.h"
#include "vbtext.h"

namespace {

class TerminalChooser : public MenuScreen {
public:
    void 同期(C_DVC& menu) override {
        std::cout << "kel6 menu (" << menu.P_File << "):\n";
        for (int32_t n = 1; n <= menu.DL_cnt; ++n) {
            std::cout << "  " << n << ": " << menu.F_GetPar_Text(n) << " [" << menu.F_GetPar_Command(n) << "]\n";
        }
        std::cout << "choose an item: " << std::flush;
        std::string line;
        if (!std::getline(std::cin, line)) throw MenuScreenGone("the input of the terminal chooser has ended");
        menu.DL_Index = vb::CLng(vb::Val(line.substr(0, 9)));
    }
};

class TerminalChooserFactory : public MenuScreenFactory {
public:
    std::unique_ptr<MenuScreen> create(MenuScreenKind) override { return std::make_unique<TerminalChooser>(); }
};

}  // namespace

std::unique_ptr<MenuScreenFactory> makeMenuScreenFactory(int&, char**, LauncherPlatform&) {
    return std::make_unique<TerminalChooserFactory>();
}
