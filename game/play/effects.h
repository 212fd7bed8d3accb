// The stage's weather and darkness effects, drawn over the play picture every frame. The stateful
// effects keep their values from one call to the next for the whole run, so an effect goes on where it
// stopped in an earlier stage with the same effect.
#pragma once
#include <random>

#include "effect_state.h"

namespace hop4 {

class Canvas;

// Rain: 32 streaks across the screen, jittering every frame and slanting against the hero's speed.
void エフェクト_雨(Canvas& canvas, double HeroVX, std::mt19937& random);
// Cherry blossom petals and snow flakes: three grids of small squares, falling and swaying.
void エフェクト_桜(Canvas& canvas, EffectState& state, bool Rsetz);
void エフェクト_雪(Canvas& canvas, EffectState& state, bool Rsetz);
// Darkness: a black frame that closes to a small window in the middle and opens again.
void エフェクト_闇(Canvas& canvas, EffectState& state, bool Rsetz);
// Darkness 2: every other line black, the pattern changing every frame.
void エフェクト_闇2(Canvas& canvas, EffectState& state, bool Rsetz);

// The uniform random number in [0, 1) the rain uses (the same sequence on every compiler).
double UniformRandom(std::mt19937& random);

}  // namespace hop4
