#include "starting_menus.h"

#include "picture_menu.h"

namespace menupen {

namespace {

// `count` items named 項目1…; the last one ends the launcher, so a new menu can always be left.
MenuState menuOf(const std::string& gtype, int columns, int rows, int count, int intervalMs) {
    MenuState state;
    state.settings.gtype = gtype;
    state.settings.columns = columns;
    state.settings.rows = rows;
    state.settings.intervalMs = intervalMs;
    for (const std::string& key : extraSettingKeys()) state.settings.extra[key] = "";
    for (int n = 1; n <= count; ++n) state.items.push_back({"項目" + std::to_string(n), "", "", "", ""});
    state.items.back().text = "おわり";
    ItemAction stop;
    stop.kind = ActionKind::Stop;
    setItemAction(state, state.items.size() - 1, stop);
    makeLabelledPictureMenu(state);  // picture menus only
    return state;
}

}  // namespace

const std::vector<StartingMenu>& startingMenus() {
    static const std::vector<StartingMenu> menus = {
        {"絵のメニュー（6つ）", "6枚の絵が 3×2 に並ぶ全画面のメニュー", menuOf("Fz", 3, 2, 6, 3000)},
        {"文字のメニュー（3×2）", "文字のボタンが並ぶ小さなウィンドウのメニュー", menuOf("Gx", 3, 2, 6, 3000)},
        {"大きな文字のメニュー（2×2）", "大きな文字が画面の右に並ぶ全画面のメニュー", menuOf("Gy", 2, 2, 4, 3000)},
    };
    return menus;
}

}  // namespace menupen
