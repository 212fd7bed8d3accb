// The menu screens of the test program kel6_terminal: every cycle's menu is the terminal menu on standard
// input and output, so a test runs whole cycles with real files and programs from a script.
#include <iostream>
#include <memory>

#include "menu_screen.h"
#include "refusal_notice.h"
#include "terminal_menu.h"

namespace {

class TerminalScreenFactory : public MenuScreenFactory {
public:
    std::unique_ptr<MenuScreen> create(MenuScreenKind) override {
        return std::make_unique<TerminalMenu>(std::cin, std::cout);
    }
};

}  // namespace

std::unique_ptr<MenuScreenFactory> makeMenuScreenFactory(int&, char**, LauncherPlatform&) {
    return std::make_unique<TerminalScreenFactory>();
}

void showRefusalNotice(int&, char**, const std::string&, int) {}  // the terminal has stderr only
