#include "picture_menu.h"

#include <algorithm>
#include <cstdlib>

#include "menu_screen.h"
#include "picture_layout.h"

namespace menupen {

bool isPictureMenu(const MenuSettings& settings) { return screenKindFor(settings.gtype) == MenuScreenKind::Pictures; }

void makeLabelledPictureMenu(MenuState& state) {
    if (!isPictureMenu(state.settings)) return;
    state.settings.extra["Labels"] = "1";
    state.settings.extra["PictureGrid"] = "1";
    fitPictureGrid(state);
}

void fitPictureGrid(MenuState& state) {
    if (!isPictureMenu(state.settings)) return;
    const auto it = state.settings.extra.find("PictureGrid");
    if (it == state.settings.extra.end() || std::atoi(it->second.c_str()) == 0) return;
    const PictureLayout layout =
        pictureLayoutFor(std::min<int32_t>(static_cast<int32_t>(state.items.size()), kMostPictureCells));
    state.settings.columns = layout.columns;
    state.settings.rows = layout.rows;
}

}  // namespace menupen
