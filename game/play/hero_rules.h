// What the hero's steps share: how a background cell acts on the hero, the probe offsets taken once
// per frame after the move, and the new hero picture, which also reports itself to the sequence observer
// so tests and traces can see it (sound effects report themselves in WsPlay).
#pragma once
#include <cstdint>
#include <string_view>

#include "game.h"

namespace hop4::play {

// Background cells: "A" (wall) and "C" (ground) stop the hero on every side.
constexpr bool IsSolid(char32_t cell) { return cell == U'A' || cell == U'C'; }
// Background "B": a step wall carries a hero that comes down on it and lets it pass otherwise.
constexpr bool IsStepWall(char32_t cell) { return cell == U'B'; }

// The hero's position inside its cell just after the move and the map bounds. Slopes and the floor
// corners use these values even when a step in between has moved the hero.
struct CellProbe {
    int32_t mx = 0;  // HeroX - 32 * Int(HeroX / 32)
    int32_t my = 0;  // HeroY - 32 * Int(HeroY / 32)
    int32_t r = 0;   // Int(HeroY / 32)
};
CellProbe TakeProbe(const Game& form);

// Makes HeroSheet anew from a picture of the data folder ("/syujinkou-s.bmp"...).
// Observers see the step "SheetLoad" with the file's path.
void LoadHeroPicture(Game& form, std::string_view fileInData);

}  // namespace hop4::play
