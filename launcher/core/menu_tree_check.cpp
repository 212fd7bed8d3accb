#include "menu_tree_check.h"

#include <filesystem>
#include <set>
#include <system_error>

namespace menu_check {

namespace {

// One name per file, however it is reached (a relative name, a link, "./").
std::string identity(const std::string& path) {
    std::error_code ignored;
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(path, ignored);
    return canonical.empty() ? path : canonical.string();
}

struct Walk {
    const Lookups& lookups;
    std::set<std::string> seen;

    // The problems of the menus `report` opens, said on `key` as opened by `opener` of the first menu.
    void follow(const Report& report, const std::string& key, const std::string& via, std::vector<Problem>& out) {
        for (const OpenedMenu& menu : report.opened) {
            if (!seen.insert(identity(menu.path)).second) continue;
            // Problems deep down stay on the key of the first menu's item that leads there.
            const std::string onKey = key.empty() ? menu.key : key;
            const std::string opener = menu.opener.empty() ? menu.key : menu.opener;
            const std::string chain = via + opener + "が開くメニュー「" + menu.name + "」";
            const Report opened = Check(menu.path, lookups);
            if (!opened.readable) {
                out.push_back({onKey, chain + "を読めません: " + opened.error});
                continue;
            }
            for (const Problem& p : opened.problems) out.push_back({onKey, chain + "の " + p.key + ": " + p.message});
            follow(opened, onKey, chain + "で、", out);
        }
    }
};

}  // namespace

Report CheckWithOpenedMenus(const std::string& menuPath, const Lookups& lookups) {
    Report report = Check(menuPath, lookups);
    if (!report.readable) return report;
    Walk walk{lookups, {identity(menuPath)}};
    walk.follow(report, "", "", report.problems);
    return report;
}

}  // namespace menu_check
