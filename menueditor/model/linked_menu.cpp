#include "linked_menu.h"

#include <filesystem>

#include "picture_menu.h"
#include "switch_settings.h"
#include "vbtext.h"

namespace menupen {

MenuState menuOpenedFrom(const MenuState& from) {
    MenuState menu;
    menu.settings.gtype = from.settings.gtype;
    menu.settings.columns = from.settings.columns;
    menu.settings.rows = from.settings.rows;
    for (const std::string& key : extraSettingKeys()) menu.settings.extra[key] = "";
    menu.settings = withSwitchSettings(menu.settings, switchSettingsOf(from.settings));
    for (const char* key : {"Labels", "PictureGrid"}) {
        if (const auto it = from.settings.extra.find(key); it != from.settings.extra.end())
            menu.settings.extra[key] = it->second;
    }
    addItem(menu);
    menu.items.back().text = "もどる";
    ItemAction back;
    back.kind = ActionKind::GoBack;
    setItemAction(menu, 0, back);
    fitPictureGrid(menu);
    return menu;
}

std::string newMenuFileBeside(const std::string& menuPath, const std::string& stem,
                              const std::function<bool(const std::string&)>& taken) {
    const std::filesystem::path folder = std::filesystem::path(menuPath).parent_path();
    const std::string lowered = vb::LCase(stem.empty() ? std::string("menu") : stem);
    for (int n = 1;; ++n) {
        const std::string name = lowered + (n == 1 ? "" : std::to_string(n)) + ".ini";
        const std::string path = (folder / name).string();
        if (!taken(path)) return path;
    }
}

}  // namespace menupen
