// `kel6 --check` follows the menus a menu opens: a menu shown by an item ("exerunwait kel6 motto.ini", or read
// by "open", "neopen", "setfile") is checked as well, and so are the menus it opens in turn, each file once. A
// problem found in an opened menu is reported on the key of the item that opens it, saying which menu and key
// it is about, so the person mending the first menu sees it beside the item that leads there.
#pragma once
#include <string>

#include "menu_check.h"

namespace menu_check {

// The report of `menuPath` with the problems of every menu it opens added (readable: the first menu's).
Report CheckWithOpenedMenus(const std::string& menuPath, const Lookups& lookups);

}  // namespace menu_check
