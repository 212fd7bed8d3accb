// Drawing one frame of play (Game::ゲーム表示): the background grid, the hero, the animated foreground,
// the map effect, the information overlay and the status line, then the page flip. The pieces below are
// the choices ゲーム表示 makes, kept apart so they can be checked on their own. Which picture a cell shows
// is the shared rule of cell_pictures.h.
#pragma once
#include <cstdint>
#include <string>

#include "hero_state.h"

namespace hop4 {

// Row k (0..9) of the hero sheet for the motion state.
int HeroPicture(MotionState Motion, double MotionTick, double HeroVY, int32_t WalkFrame);
// The status line's text: "コイン" and the first four characters of Str(StageCoins) & "    ".
std::string StatusText(int32_t StageCoins);

}  // namespace hop4
