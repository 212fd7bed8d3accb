// Drawing one frame of play (Form1::ゲーム表示): the background grid, the hero, the animated foreground,
// the map effect, the information overlay and the status line, then the page flip. The pieces below are
// the choices ゲーム表示 makes, kept apart so they can be checked on their own.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace hop4 {

// Background picture of a BackMap letter: blank 0, A..I 1..9, anything else 0.
int BackPicture(char32_t letter);
// Foreground picture of a FrontMap letter: A..N 1..14; 0 = nothing drawn (blank or any other letter).
int FrontPicture(char32_t letter);
// Top of the foreground sheet row for the animation phase: 0, 33, 66, 33 by Int(AnimPhase).
int FrontRowTop(double AnimPhase);
// Row k (0..9) of the hero sheet for the motion state.
int HeroPicture(std::string_view Motion, double MotionTick, double HeroVY, int32_t WalkFrame);
// The status line's text: "コイン" and the first four characters of Str(StageCoins) & "    ".
std::string StatusText(int32_t StageCoins);

}  // namespace hop4
