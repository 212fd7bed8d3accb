// What the cells under the hero's centre do, besides walls and floors: arrows of the background,
// goal digits and turn markers of the terrain, and the objects of the foreground (spring, elevator,
// coin, speed item, jump item). Each acts in every frame that finds the centre on its cell.
#pragma once
#include <cstdint>
#include <string>

#include "game.h"

namespace hop4::play {

// Background "G", "H", "I": throw the hero right, left or upwards, without gravity at first (sound 5).
void ArrowCell(Game& form);

// Terrain digits "1" to "9": the stage is cleared with that digit (sound 4). "0" and letters are no goal.
void GoalCell(Game& form, std::string& ゲームフラグ, int32_t& ゴールチェック);

// Terrain "L" / "R": the hero faces left / right; a hero in the air falls.
void TurnMarker(Game& form);

// Foreground objects; a coin or an item taken leaves a blank cell for the rest of the stage.
void ForegroundObject(Game& form);

}  // namespace hop4::play
