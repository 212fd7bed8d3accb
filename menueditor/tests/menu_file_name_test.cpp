#include <gtest/gtest.h>

#include "menu_file_name.h"

namespace {

TEST(MenuFileName, ANameWithoutExtensionGetsIniAndOtherNamesStayAsTyped) {
    struct Case {
        const char* typed;
        const char* saved;
    };
    for (const Case& c : {Case{"/home/u/mymenu", "/home/u/mymenu.ini"}, Case{"mymenu", "mymenu.ini"},
                          Case{"/home/u/menu.ini", "/home/u/menu.ini"}, Case{"/home/u/MENU.INI", "/home/u/MENU.INI"},
                          Case{"/home/u/menu.txt", "/home/u/menu.txt"},  // the user's own choice
                          Case{"/home/u/my.menus/mymenu", "/home/u/my.menus/mymenu.ini"},
                          Case{"/home/u/.mymenu", "/home/u/.mymenu.ini"}, Case{"/home/u/", "/home/u/"}}) {
        EXPECT_EQ(menupen::withMenuExtension(c.typed), c.saved) << c.typed;
    }
}

}  // namespace
