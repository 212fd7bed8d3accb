// A second menu in one step: the menu an item of this one opens, made beside it with this menu's screen and
// switch settings and an item that goes back.
#pragma once
#include <functional>
#include <string>

#include "menu_state.h"

namespace menupen {

// A new menu opened from `from`: its screen kind, grid and switch settings, and one item 「もどる」 that ends
// this launcher, so the menu that opened it comes back.
MenuState menuOpenedFrom(const MenuState& from);

// A file name for a new menu in the folder of `menuPath` that no file in `taken` has: "<stem>.ini", then
// "<stem>2.ini", ... The name is lower case: the launcher reads the line that names it in lower case.
std::string newMenuFileBeside(const std::string& menuPath, const std::string& stem,
                              const std::function<bool(const std::string&)>& taken);

}  // namespace menupen
