// The terminal menu used where no window can be shown, and when the kel6 program picks it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <sstream>

#include "screen_factory.h"
#include "screen_fixture.h"
#include "terminal_menu.h"

namespace {

class TerminalMenuTest : public ScreenTest {};

TEST_F(TerminalMenuTest, ListsTheItemsAndReadsTheChosenNumber) {
    auto menu = loadMenu(menuLines("Gx", 0, 2, 1, {{"ゲーム", "*game", "", ""}, {"終了", "stop", "", ""}}));
    struct Case {
        std::string input;
        int32_t chosen;
    };
    for (const Case& c : {Case{"2\n", 2}, Case{"1\n", 1}, Case{"\n", 0}, Case{"3\n", 0}, Case{"-1\n", 0},
                          Case{"abc\n", 0}, Case{" 2 \n", 2}}) {
        std::istringstream in(c.input);
        std::ostringstream out;
        menu->DL_Index = 0;
        TerminalMenu(in, out).同期(*menu);
        EXPECT_EQ(menu->DL_Index, c.chosen) << c.input;
        EXPECT_NE(out.str().find("  1: ゲーム [*game]\n  2: 終了 [stop]\n"), std::string::npos);
    }
    std::istringstream empty("");
    std::ostringstream out;
    EXPECT_THROW(TerminalMenu(empty, out).同期(*menu), MenuScreenGone);
}

TEST(ScreenFactory, WindowsAreShownWhereADisplayIsNamed) {
    struct Case {
        const char *platform, *display, *wayland;
        bool windows;
    };
    const Case cases[] = {
        {nullptr, ":0", nullptr, true},      {nullptr, nullptr, "wayland-0", true}, {nullptr, nullptr, nullptr, false},
        {"offscreen", ":0", nullptr, false}, {"xcb", ":0", nullptr, true},          {"offscreen", nullptr, nullptr, false},
        {"vnc", nullptr, nullptr, true},
    };
    auto set = [](const char* name, const char* value) {
        if (value) ::setenv(name, value, 1); else ::unsetenv(name);
    };
    auto saved = [](const char* name) { return std::getenv(name) ? std::make_optional<std::string>(std::getenv(name)) : std::nullopt; };
    const auto savedPlatform = saved("QT_QPA_PLATFORM"), savedDisplay = saved("DISPLAY"), savedWayland = saved("WAYLAND_DISPLAY");
    for (const Case& c : cases) {
        set("QT_QPA_PLATFORM", c.platform);
        set("DISPLAY", c.display);
        set("WAYLAND_DISPLAY", c.wayland);
        EXPECT_EQ(windowsCanBeShown(), c.windows) << (c.platform ? c.platform : "-") << " " << (c.display ? c.display : "-");
    }
    set("QT_QPA_PLATFORM", savedPlatform ? savedPlatform->c_str() : nullptr);
    set("DISPLAY", savedDisplay ? savedDisplay->c_str() : nullptr);
    set("WAYLAND_DISPLAY", savedWayland ? savedWayland->c_str() : nullptr);
}

}  // namespace
