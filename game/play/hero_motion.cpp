#include "hero_motion.h"

#include <cmath>

#include "hero_rules.h"
#include "vbtext.h"

namespace hop4::play {

namespace {

// A value at or beyond a bound becomes that bound.
void Limit(double& value, double bound) {
    if (value >= bound) value = bound;
    if (value <= -bound) value = -bound;
}

void Walk(Game& form, double S, double J) {
    form.HeroVY = form.HeroVY + 2;
    if (form.KeyHit) {
        form.WsPlay(0);
        form.Motion = MotionState::Jump;
        if (form.HeroVX == 0) form.HeroVX = 4 * form.HeroDir;
        form.HeroVY = form.PowerUp == PowerUpState::Jump ? -1.2 * J : -J;
    }
    // Pressed or not: the walking acceleration, stronger while the speed points the wrong way.
    if (vb::Sgn(form.HeroVX) == form.HeroDir) {
        form.HeroVX = form.HeroVX + 0.3 * form.HeroDir;
    } else {
        form.HeroVX = form.HeroVX + form.HeroDir;
    }
    Limit(form.HeroVX, form.PowerUp == PowerUpState::Speed ? S : 0.5 * S);
}

// "ジャンプ" and "▲ジャンプ": gravity, or what a press in the air does with the item held.
void Jump(Game& form, double S, double J) {
    if (!form.KeyHit) {
        form.HeroVY = form.HeroVY + 2;
        return;
    }
    if (form.PowerUp == PowerUpState::Speed) {
        form.WsPlay(0);
        if (form.HeroVY > 0) {
            form.Motion = MotionState::AirDash;
            form.HeroVX = vb::Sgn(form.HeroVX) * 1.5 * S;
            form.HeroVY = 0;
        } else {
            form.Motion = MotionState::VerticalDash;
            form.HeroVX = 0;
            form.HeroVY = -J;
        }
    } else if (form.PowerUp == PowerUpState::Jump) {
        if (form.HeroVY > 0) {
            form.WsPlay(0);
            form.Motion = MotionState::Glide;
            form.HeroVX = S * form.HeroDir;
            form.HeroVY = 2;
        } else {
            form.WsPlay(5);
            // Out of a wall jump the hero keeps facing away from the wall.
            const bool turns = form.Motion == MotionState::Jump;
            form.Motion = MotionState::TurnJump;
            form.MotionTick = 0;
            form.HeroVX = -S * form.HeroDir;
            form.HeroVY = -J;
            if (turns) form.HeroDir = -form.HeroDir;
        }
    }
    // Without an item a press in the air does nothing, and this frame has no gravity.
}

}  // namespace

void UpdateMotion(Game& form) {
    const double S = form.MoveSpeed;
    const double J = form.JumpPower;
    const MotionState motion = form.Motion;

    if (motion == MotionState::Walk) {
        Walk(form, S, J);
    } else if (motion == MotionState::Jump || motion == MotionState::WallJump) {
        Jump(form, S, J);
    } else if (motion == MotionState::Rise || motion == MotionState::Fall) {
        form.HeroVY = form.HeroVY + 2;
    } else if (motion == MotionState::AirDash) {
        form.HeroVX = (std::fabs(form.HeroVX) - 0.05 * S) * form.HeroDir;
        if (std::fabs(form.HeroVX) <= 0.8 * S) form.Motion = MotionState::Fall;
    } else if (motion == MotionState::VerticalDash) {
        form.HeroVY = form.HeroVY + 0.5;
        if (form.HeroVY > 0) form.Motion = MotionState::Fall;
    } else if (motion == MotionState::TurnJump) {
        form.HeroVY = form.HeroVY + 2;
        form.HeroVX = form.HeroVX - 0.3 * form.HeroDir;
        if (vb::Sgn(form.HeroVX) == -form.HeroDir) form.HeroVX = form.HeroDir;
    } else if (motion == MotionState::Thrown) {
        form.HeroVX = 0.95 * form.HeroVX;
        if (std::fabs(form.HeroVX) <= 0.5 * S) form.HeroVY = form.HeroVY + 1;
    }
    // "滑空" keeps both speeds (a steady glide); "test" and any other state have no update.
}

void LimitSpeeds(Game& form) {
    const double S = form.MoveSpeed;
    Limit(form.HeroVX, form.PowerUp == PowerUpState::Speed ? 1.5 * S : S);
    Limit(form.HeroVX, 15);
    Limit(form.HeroVY, 15);
}

void FallOffEdge(Game& form) {
    if (form.HeroVY >= 6 && form.Motion == MotionState::Walk) form.Motion = MotionState::Fall;
}

void MoveHero(Game& form) {
    form.HeroX = form.HeroX + static_cast<int32_t>(std::floor(form.HeroVX));
    form.HeroY = form.HeroY + static_cast<int32_t>(std::floor(form.HeroVY));
}

void KeepInsideMap(Game& form) {
    const int32_t right = 32 * (form.TerrainMap.length(1) - 8) + 16;
    const int32_t bottom = 32 * (form.TerrainRows - 2) + 16;
    if (form.HeroX < 272) form.HeroX = 272;
    if (form.HeroX > right) form.HeroX = right;
    if (form.HeroY < 48) {
        form.HeroY = 48;
        form.HeroVY = -form.HeroVY;
    }
    if (form.HeroY > bottom) {
        form.HeroY = bottom;
        form.HeroVY = -form.HeroVY;
    }
}

}  // namespace hop4::play
