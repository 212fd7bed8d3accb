// A second menu in one step and switch settings set once: the new menu takes the screen and switch settings
// of the menu it is made from, goes back with もどる, and gets a free lower-case name beside it.
#include <gtest/gtest.h>

#include <set>

#include "linked_menu.h"
#include "menu_definition.h"
#include "menu_document.h"
#include "switch_settings.h"

using namespace menupen;

namespace {

MenuState switchMenu() {
    MenuState state;
    state.settings.gtype = "Gy";
    state.settings.columns = 2;
    state.settings.rows = 2;
    state.settings.intervalMs = 4000;
    state.settings.extra = {{"Accept", "600"}, {"Pause", "1500"}, {"Scan", ""}, {"Frame", "#FFD700"}, {"Speak", "1"}};
    addItem(state);
    state.items[0].text = "つぎ";
    return state;
}

TEST(LinkedMenu, TakesTheScreenAndSwitchSettingsAndGoesBack) {
    const MenuState made = menuOpenedFrom(switchMenu());
    EXPECT_EQ(made.settings.gtype, "Gy");
    EXPECT_EQ(made.settings.columns, 2);
    EXPECT_EQ(made.settings.intervalMs, 4000);
    EXPECT_EQ(switchSettingsOf(made.settings), switchSettingsOf(switchMenu().settings));
    ASSERT_EQ(made.items.size(), 1u);
    EXPECT_EQ(made.items[0].text, "もどる");
    EXPECT_EQ(made.items[0].word, "end");

    // As the launcher reads the saved file.
    MenuDefinition menu;
    MenuDocument::fresh(made).fillMenu(menu, "");
    EXPECT_EQ(menu.F_GetPar_Command(1), "end");
}

TEST(LinkedMenu, ANewNameIsFreeAndLowerCase) {
    const std::set<std::string> taken = {"/m/index-3.ini", "/m/index-32.ini"};
    const auto isTaken = [&](const std::string& p) { return taken.count(p) != 0; };
    EXPECT_EQ(newMenuFileBeside("/m/index.ini", "Index-3", isTaken), "/m/index-33.ini");
    EXPECT_EQ(newMenuFileBeside("/m/index.ini", "motto", isTaken), "/m/motto.ini");
}

TEST(SwitchSettings, KeptAsTextAndPutIntoAnotherMenu) {
    const auto values = switchSettingsOf(switchMenu().settings);
    EXPECT_EQ(values.at("Interval1"), "4000");
    EXPECT_EQ(values.at("Accept"), "600");
    const std::string text = switchSettingsText(values);
    EXPECT_EQ(switchSettingsFromText(text + "Other=1\r\nnot a line\n"), values);

    MenuState plain;
    plain.settings.gtype = "Fz";
    const MenuSettings given = withSwitchSettings(plain.settings, switchSettingsFromText(text));
    EXPECT_EQ(given.gtype, "Fz");  // the screen is the menu's own
    EXPECT_EQ(given.intervalMs, 4000);
    EXPECT_EQ(given.extra.at("Frame"), "#FFD700");
    // A broken time leaves the menu's own.
    EXPECT_EQ(withSwitchSettings(plain.settings, {{"Interval1", "soon"}}).intervalMs, plain.settings.intervalMs);
}

// The ranges switch users need: scanning 0.5 to 10 s, a hold up to 2 s, a pause up to 5 s, each with advice.
TEST(SwitchSettings, TimesOfferTheRangesSwitchUsersNeed) {
    std::map<std::string, std::pair<double, double>> ranges;
    for (const SwitchTime& t : switchTimes()) {
        ranges[t.key] = {t.minSeconds, t.maxSeconds};
        EXPECT_FALSE(t.suggestion.empty()) << t.key;
    }
    EXPECT_EQ(ranges.at("Interval1"), std::make_pair(0.5, 10.0));
    EXPECT_EQ(ranges.at("Accept"), std::make_pair(0.0, 2.0));
    EXPECT_EQ(ranges.at("Pause"), std::make_pair(0.0, 5.0));
}

}  // namespace
