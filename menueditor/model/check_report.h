// The problems `kel6 --check MENU` reports, one per line ("3_DVC: メッセージ"), tied to the items they are about.
#pragma once
#include <string>
#include <vector>

#include "menu_state.h"

namespace menupen {

struct CheckProblem {
    std::string key;      // the key as the file spells it ("3_DVC", "\12", "GType"); empty for a line without one
    std::string message;  // Japanese
    int item = -1;        // 0-based item it belongs to, -1 for the menu as a whole
};

// Reads the checker's standard output for a menu in `state` (the state the checked file was written from).
std::vector<CheckProblem> parseCheckOutput(const std::string& output, const MenuState& state);

}  // namespace menupen
