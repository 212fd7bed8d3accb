// The picture menus menupen makes carry their labels and a grid that follows the item count; text menus and
// picture menus without "PictureGrid" keep the grid they have.
#include <gtest/gtest.h>

#include "menu_definition.h"
#include "menu_document.h"
#include "picture_layout.h"
#include "picture_menu.h"
#include "starting_menus.h"

using namespace menupen;

TEST(PictureMenu, TheGridFollowsTheItemCount) {
    MenuState state = startingMenus().front().state;
    ASSERT_TRUE(isPictureMenu(state.settings));
    EXPECT_EQ(state.settings.extra.at("Labels"), "1");
    EXPECT_EQ(state.settings.extra.at("PictureGrid"), "1");
    const std::vector<std::pair<size_t, PictureLayout>> cases = {{1, {1, 1}}, {2, {2, 1}}, {3, {3, 1}}, {4, {2, 2}},
                                                                 {5, {3, 2}}, {6, {3, 2}}, {8, {3, 2}}};
    for (const auto& [count, layout] : cases) {
        state.items.resize(count);
        fitPictureGrid(state);
        EXPECT_EQ(state.settings.columns, layout.columns) << count;
        EXPECT_EQ(state.settings.rows, layout.rows) << count;
    }
    // The launcher reads the same grid from the saved file.
    state.items.resize(4);
    fitPictureGrid(state);
    MenuDefinition menu;
    MenuDocument::fresh(state).fillMenu(menu, "");
    EXPECT_EQ(pictureLayoutOf(menu), (PictureLayout{2, 2}));
    EXPECT_EQ(menu.Kel_Labels, 1);
}

TEST(PictureMenu, OtherMenusKeepTheirGrid) {
    MenuState text = startingMenus()[1].state;  // a text grid
    EXPECT_EQ(text.settings.extra.at("PictureGrid"), "");
    text.items.resize(4);
    fitPictureGrid(text);
    EXPECT_EQ(text.settings.columns, 3);

    MenuState plain = startingMenus().front().state;
    plain.settings.extra["PictureGrid"] = "";
    plain.settings.columns = 5;
    plain.items.resize(4);
    fitPictureGrid(plain);
    EXPECT_EQ(plain.settings.columns, 5);
}
