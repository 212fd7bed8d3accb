#include "terminal_menu.h"

#include <istream>
#include <ostream>
#include <string>

#include "menu_definition.h"
#include "vbtext.h"

void TerminalMenu::同期(MenuDefinition& menu) {
    if (!menu.Notice.empty()) out_ << menu.Notice << "\n";
    out_ << "kel6 menu (" << menu.P_File << "):\n";
    for (int32_t n = 1; n <= menu.itemCount(); ++n) {
        out_ << "  " << n << ": " << menu.F_GetPar_Text(n) << " [" << menu.F_GetPar_Command(n) << "]\n";
    }
    out_ << "choose an item: " << std::flush;
    std::string line;
    if (!std::getline(in_, line)) throw MenuScreenGone("the input of the terminal menu has ended");
    const double chosen = vb::Val(line.substr(0, 9));
    menu.DL_Index = chosen >= 1 && chosen <= menu.itemCount() ? vb::CLng(chosen) : 0;
}
