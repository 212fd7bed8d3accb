// The camera: where the hero stands on the screen and which map cells the screen begins with.
// The hero's screen place follows its movement and leans 16 pixels per frame against its facing
// direction, so facing right it settles at x = 80 (240 pixels of map ahead) and facing left at 239.
#pragma once

#include "game.h"

namespace hop4::play {

// ScreenX / ScreenY, HeroPrevX / HeroPrevY, ScrollCol / ScrollRow and ScrollOffX / ScrollOffY.
void FollowCamera(Game& form);

// The walking picture: Int(HeroX / 16) mod 4 (0, 1, 2, 3 as the hero advances 16 pixels each).
void ChooseWalkFrame(Game& form);

}  // namespace hop4::play
