// The hero against the background layer after the move: slopes, the ceiling, both walls with the
// wall kick, the floor with its corner ramps, step walls, and the push out of a solid cell. Each
// step reads the cells at the hero's position as the steps before it have left it.
#pragma once

#include "game.h"
#include "hero_rules.h"

namespace hop4::play {

// Slopes "E" (rising to the right) and "F" (falling) under the centre or the feet: the feet are put on
// the surface and the vertical speed is tied to the horizontal one.
void SlopeCells(Game& form, const CellProbe& probe);

// A solid cell above the head puts the centre back to the row centre; a vertical dash, a throw or an
// elevator ride becomes a jump forwards.
void Ceiling(Game& form);

// A solid cell beside the hero: dash, glide and throw become a wall jump, the speed towards the wall is
// cut to 2, the hero is centred in its column, and a press in the air while the vertical speed is
// below 0.7 J kicks it off the wall.
void WallOnRight(Game& form);
void WallOnLeft(Game& form);

// Ground under the feet, and the upper corners of solid cells beside empty ones as 45-degree ramps.
void FloorAndCorners(Game& form, const CellProbe& probe);

// A step wall under the feet carries the hero while it is coming down.
void StepWalls(Game& form);

// A centre that ended up inside a solid cell is put a row below (rising) or above (otherwise).
void PushOutOfSolid(Game& form);

}  // namespace hop4::play
