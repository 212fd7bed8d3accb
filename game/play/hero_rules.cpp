#include "hero_rules.h"

#include <string>

namespace hop4::play {

CellProbe TakeProbe(const Game& form) {
    CellProbe probe;
    probe.mx = form.HeroX - 32 * CellIndex(form.HeroX);
    probe.my = form.HeroY - 32 * CellIndex(form.HeroY);
    probe.r = CellIndex(form.HeroY);
    return probe;
}

void LoadHeroPicture(Game& form, std::string_view fileInData) {
    const std::string path = form.AppPath + "/data" + std::string(fileInData);
    if (form.Observer) form.Observer->onStep("SheetLoad", path);
    form.SheetLoad(SheetName::HeroSheet, path);
}

}  // namespace hop4::play
