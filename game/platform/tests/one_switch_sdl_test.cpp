// The one-button choice on the real SDL platform (dummy video and audio): a joystick button held on SDL's
// virtual joystick opens it in play, and one press when the highlight is on やめる ends the game with status 0.
// Every step waits for the game to say where it is, so the test depends on no timing but the game's own.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game.h"
#include "game_folder.h"
#include "platform_sdl.h"
#include "temp_folder.h"

namespace hop4 {
namespace {

struct JoystickPlayer : SequenceObserver {
    SDL_Joystick* stick = nullptr;
    std::vector<std::string> seen;
    void button(bool down) { ASSERT_EQ(SDL_JoystickSetVirtualButton(stick, 0, down ? 1 : 0), 0) << SDL_GetError(); }
    void onStep(std::string_view step, std::string_view detail) override {
        seen.push_back(std::string(step) + (detail.empty() ? "" : " " + std::string(detail)));
        if (step == "ステージOP") button(true);  // the press ends the intro; the hold goes on into play
        if (step == "選択画面") button(false);
        if (step == "選択移動" && detail == "やめる") button(true);
    }
};

TEST(OneSwitchOnSdl, AHeldVirtualJoystickButtonOpensTheChoiceAndQuitEndsWithStatusZero) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 4, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    JoystickPlayer player;
    player.stick = SDL_JoystickOpen(index);
    ASSERT_NE(player.stick, nullptr) << SDL_GetError();

    TempFolder dir;
    gamefolder::MakeProgramFolder(dir.path());
    maptext::Stage endless = maptext::Stage::GoalAtStart();
    endless.terrain.erase({8, 5});
    gamefolder::MakeStage(dir.path(), "草原", endless);
    maptext::WriteSjis(dir.path() + "/hop4.ini", "[設定]\r\n長押しメニュー=3000\r\nメニュー送り=500\r\n");
    ::setenv("HOP4_WINDOWED", "1", 1);
    int status = -1;
    {
        SdlPlatform platform;
        Game form(platform, dir.path(), dir.path() + "/hop4.ini");
        form.LogFolder = dir.path();
        form.Observer = &player;
        status = RunGame(form, "草原");
    }
    ::unsetenv("HOP4_WINDOWED");
    EXPECT_EQ(status, 0);
    ASSERT_FALSE(player.seen.empty());
    EXPECT_EQ(player.seen.back(), "Allend");
    EXPECT_NE(std::find(player.seen.begin(), player.seen.end(), "選択 やめる"), player.seen.end());
    EXPECT_EQ(std::find(player.seen.begin(), player.seen.end(), "ステージ結果 草原"), player.seen.end());
    SDL_JoystickClose(player.stick);
    SDL_JoystickDetachVirtual(index);
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

}  // namespace
}  // namespace hop4
