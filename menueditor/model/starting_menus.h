// The menus a new document starts from.
#pragma once
#include <string>
#include <vector>

#include "menu_state.h"

namespace menupen {

struct StartingMenu {
    std::string name;         // as offered ("絵のメニュー（6つ）")
    std::string description;  // one line on what the user will see
    MenuState state;
};

const std::vector<StartingMenu>& startingMenus();

}  // namespace menupen
