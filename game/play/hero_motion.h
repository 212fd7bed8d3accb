// The hero's own movement in one frame: what the motion state and a press do to the speeds, the speed
// limits, walking off an edge, the whole-pixel move and the map bounds. Speeds are doubles computed in
// exactly this order (walking from rest reaches 3.999999999999999, not 4, and that frame moves 3 pixels);
// positions are whole pixels and every move takes the whole part towards minus infinity.
#pragma once

#include "game.h"

namespace hop4::play {

// The motion update of the current state, with the press (KeyHit) of this frame.
void UpdateMotion(Game& form);

// Horizontal limit S (1.5 S with the speed item), then both speeds within +-15.
void LimitSpeeds(Game& form);

// A walking hero whose vertical speed has reached 6 (the third frame without ground) falls.
void FallOffEdge(Game& form);

// HeroX += Int(HeroVX), HeroY += Int(HeroVY).
void MoveHero(Game& form);

// Keeps the centre inside the map: columns 8 to width - 8, rows 1 to TerrainRows - 2; the top and
// the bottom reverse the vertical speed.
void KeepInsideMap(Game& form);

}  // namespace hop4::play
