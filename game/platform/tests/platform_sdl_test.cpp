// The SDL side of the platform on SDL's dummy video driver: key codes, events reaching the handlers,
// the window opened and given back; the single-instance lock.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "map_text.h"
#include "platform_sdl.h"
#include "single_instance.h"
#include "virtual_keys.h"
#include "temp_folder.h"

namespace hop4 {
namespace {

TEST(VirtualKeys, SdlKeysBecomeWindowsCodes) {
    const std::pair<int32_t, int16_t> cases[] = {
        {SDLK_a, 65},      {SDLK_r, 82},         {SDLK_s, 83},        {SDLK_z, 90},       {SDLK_0, 48},
        {SDLK_9, 57},      {SDLK_ESCAPE, 27},    {SDLK_LEFT, 37},     {SDLK_UP, 38},      {SDLK_RIGHT, 39},
        {SDLK_DOWN, 40},   {SDLK_SPACE, 32},     {SDLK_RETURN, 13},   {SDLK_KP_ENTER, 13}, {SDLK_F1, 112},
        {SDLK_F12, 123},   {SDLK_KP_0, 96},      {SDLK_KP_9, 105},    {SDLK_LSHIFT, 16},  {SDLK_MINUS, 189},
        {SDLK_UNKNOWN, 0}, {SDLK_VOLUMEUP, 0},
    };
    for (auto [sdl, windows] : cases) EXPECT_EQ(VirtualKeyFromSdl(sdl), windows) << SDL_GetKeyName(sdl);
    EXPECT_EQ(MouseButtonFromSdl(SDL_BUTTON_LEFT), 1);
    EXPECT_EQ(MouseButtonFromSdl(SDL_BUTTON_RIGHT), 2);
    EXPECT_EQ(MouseButtonFromSdl(SDL_BUTTON_MIDDLE), 4);
    EXPECT_EQ(ShiftStateFromSdl(KMOD_LSHIFT | KMOD_RALT), 5);
}

TEST(WindowedMode, TheVariableChoosesFullScreenOrAScale) {
    const std::pair<const char*, int> cases[] = {{nullptr, 0}, {"", 0}, {"0", 0}, {"1", 3}, {"2", 2},
                                                 {"4", 4}, {"yes", 3}, {"9", 3}, {"-2", 3}};
    for (auto [value, scale] : cases) EXPECT_EQ(WindowedScale(value), scale) << (value ? value : "(unset)");
}

struct Events : InputSink {
    std::vector<std::string> seen;
    void onKeyDown(int16_t k, int16_t s) override { seen.push_back("key " + std::to_string(k) + "/" + std::to_string(s)); }
    void onMouseDown(int16_t b, int16_t, float, float) override { seen.push_back("mouse " + std::to_string(b)); }
    void onCloseRequest() override { seen.push_back("close"); }
};

void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

TEST(SdlPlatformTest, EventsReachTheHandlersInOrderWithWindowsCodes) {
    for (const char* windowed : {"1", "0"}) {
        ::setenv("HOP4_WINDOWED", windowed, 1);
        SdlPlatform platform;
        EXPECT_FALSE(platform.displayOpen());
        platform.openDisplay();
        ASSERT_TRUE(platform.displayOpen());
        platform.present(Surface(PageWidth, PageHeight, ToRgb565(255, 0, 0)));

        Events sink;
        platform.pumpEvents(0, sink);  // whatever the window system had queued
        sink.seen.clear();
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = SDLK_LEFT;
        e.key.keysym.mod = KMOD_LSHIFT;
        push(e);
        e.key.keysym.sym = SDLK_x;
        e.key.keysym.mod = 0;
        e.key.repeat = 1;  // auto-repeat is a press as well
        push(e);
        SDL_Event m{};
        m.type = SDL_MOUSEBUTTONDOWN;
        m.button.button = SDL_BUTTON_RIGHT;
        push(m);
        SDL_Event q{};
        q.type = SDL_QUIT;
        push(q);
        platform.pumpEvents(1000, sink);
        EXPECT_EQ(sink.seen, (std::vector<std::string>{"key 37/1", "key 88/0", "mouse 2", "close"})) << windowed;

        platform.restoreDisplay();
        EXPECT_FALSE(platform.displayOpen());
        platform.restoreDisplay();  // twice is harmless
        EXPECT_GT(platform.tickCount(), 0);
    }
    ::unsetenv("HOP4_WINDOWED");
}

// A sink that tells auto-repeated key-downs and the ends of holds apart, as the game does for one-switch players.
struct HoldEvents : Events {
    void onKeyRepeat(int16_t k, int16_t) override { seen.push_back("repeat " + std::to_string(k)); }
    void onKeyUp(int16_t k) override { seen.push_back("key up " + std::to_string(k)); }
    void onMouseUp(int16_t b) override { seen.push_back("mouse up " + std::to_string(b)); }
};

TEST(SdlPlatformTest, RepeatsAndReleasesReachTheirOwnHandlers) {
    ::setenv("HOP4_WINDOWED", "1", 1);
    SdlPlatform platform;
    platform.openDisplay();
    HoldEvents sink;
    platform.pumpEvents(0, sink);
    sink.seen.clear();
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_SPACE;
    push(e);
    e.key.repeat = 1;
    push(e);
    e.type = SDL_KEYUP;
    e.key.repeat = 0;
    push(e);
    SDL_Event m{};
    m.type = SDL_MOUSEBUTTONDOWN;
    m.button.button = SDL_BUTTON_LEFT;
    push(m);
    m.type = SDL_MOUSEBUTTONUP;
    push(m);
    platform.pumpEvents(1000, sink);
    EXPECT_EQ(sink.seen, (std::vector<std::string>{"key 32/0", "repeat 32", "key up 32", "mouse 1", "mouse up 1"}));
    platform.restoreDisplay();
    ::unsetenv("HOP4_WINDOWED");
}

TEST(SingleInstance, OneHolderPerLockFileUntilItEnds) {
    TempFolder dir;
    const std::string path = dir.path() + "/game.lock";
    {
        SingleInstanceLock first(path), second(path);
        EXPECT_TRUE(first.claim());
        EXPECT_TRUE(first.claim());
        EXPECT_FALSE(second.claim());
    }
    SingleInstanceLock third(path);
    EXPECT_TRUE(third.claim());
    // A lock file that cannot be made does not stop the game.
    SingleInstanceLock nowhere(dir.path() + "/missing/folder/game.lock");
    EXPECT_TRUE(nowhere.claim());

    EXPECT_EQ(SingleInstanceLock::lockPathFor("/opt/a/hop4"), SingleInstanceLock::lockPathFor("/opt/a/hop4"));
    EXPECT_NE(SingleInstanceLock::lockPathFor("/opt/a/hop4"), SingleInstanceLock::lockPathFor("/opt/b/hop4"));
}

}  // namespace
}  // namespace hop4
