#include "tiles.h"

#include <cmath>

#include "vbtext.h"

namespace hop4::play {

namespace {

bool CanBeKicked(const Game& form) {
    return form.Motion != MotionState::Walk && form.Motion != MotionState::Fall && form.KeyHit &&
           0.7 * form.JumpPower > std::fabs(form.HeroVY);
}

// What both walls do; `awayFromWall` is the direction the kick sends the hero (-1 off a right wall).
void TouchWall(Game& form, int32_t awayFromWall) {
    if (form.Motion == MotionState::AirDash || form.Motion == MotionState::Glide ||
        form.Motion == MotionState::Thrown) {
        form.Motion = MotionState::WallJump;
    }
    if (std::fabs(form.HeroVX) > 2) form.HeroVX = 2 * vb::Sgn(form.HeroVX);
    form.HeroX = 32 * CellIndex(form.HeroX) + 16;
    if (CanBeKicked(form)) {
        form.WsPlay(0);
        form.Motion = MotionState::WallJump;
        form.HeroDir = awayFromWall;
        // Settings are any 32-bit values: the products are taken as doubles so none can overflow.
        form.HeroVX = form.HeroVX + static_cast<double>(form.MoveSpeed) * awayFromWall;
        form.HeroVY = -static_cast<double>(form.JumpPower);
    }
}

void Land(Game& form) {
    form.Motion = MotionState::Walk;
    form.HeroVY = 0;
}

}  // namespace

void SlopeCells(Game& form, const CellProbe& probe) {
    const char32_t centre = form.BackMap.cellAt(form.HeroX, form.HeroY);
    const char32_t feet = form.BackMap.cellAt(form.HeroX, form.HeroY + 16);
    const int32_t mx = probe.mx, my = probe.my, r = probe.r;

    // Rising slope: its surface lies 32 - mx below the top of its cell.
    if (centre == U'E') {
        if (32 - mx < my + 16) {
            form.HeroY = 32 * r + 16 - mx;
            form.HeroVY = -form.HeroVX;
            form.Motion = MotionState::Walk;
        }
    } else if (feet == U'E') {
        if (32 - mx < my - 16) {
            form.HeroY = 32 * r + 48 - mx;
            form.HeroVY = -form.HeroVX;
            form.Motion = MotionState::Walk;
        }
    }
    // Falling slope: its surface lies mx below the top of its cell.
    if (centre == U'F') {
        if (mx < my + 16) {
            form.HeroY = 32 * r + mx - 16;
            form.HeroVY = form.HeroVX;
            form.Motion = MotionState::Walk;
        }
    } else if (feet == U'F') {
        if (mx < my - 16) {
            form.HeroY = 32 * r + mx + 16;
            form.HeroVY = form.HeroVX;
            form.Motion = MotionState::Walk;
        }
    }
}

void Ceiling(Game& form) {
    if (!IsSolid(form.BackMap.cellAt(form.HeroX, form.HeroY - 16))) return;
    form.HeroY = 32 * CellIndex(form.HeroY) + 16;
    if (form.Motion == MotionState::VerticalDash || form.Motion == MotionState::Thrown ||
        form.Motion == MotionState::Rise) {
        form.Motion = MotionState::Jump;
        form.HeroVY = 0;
        form.HeroVX = static_cast<double>(form.MoveSpeed) * form.HeroDir;
    }
    // Any other state keeps its speed: a rising jump is held at the row centre until gravity turns it.
}

void WallOnRight(Game& form) {
    if (IsSolid(form.BackMap.cellAt(form.HeroX + 16, form.HeroY))) TouchWall(form, -1);
}

void WallOnLeft(Game& form) {
    if (IsSolid(form.BackMap.cellAt(form.HeroX - 16, form.HeroY))) TouchWall(form, +1);
}

void FloorAndCorners(Game& form, const CellProbe& probe) {
    const int32_t footY = form.HeroY + 16;
    const int32_t f = CellIndex(footY);
    const bool under = IsSolid(form.BackMap.cellAt(form.HeroX, footY));
    const bool underLeft = IsSolid(form.BackMap.cellAt(form.HeroX - 15, footY));
    const bool underRight = IsSolid(form.BackMap.cellAt(form.HeroX + 15, footY));
    const int32_t mx = probe.mx, my = probe.my;

    if (underRight && !under && 32 - mx < my - 16) {
        form.HeroY = 32 * f + 16 - mx;
        Land(form);
    }
    if (underLeft && !under && mx < my - 16) {
        form.HeroY = 32 * f + mx - 16;
        Land(form);
    }
    if (under) {
        Land(form);
        form.HeroY = 32 * CellIndex(form.HeroY) + 16;
    }
}

void StepWalls(Game& form) {
    const int32_t footY = form.HeroY + 16;
    const bool onStep = IsStepWall(form.BackMap.cellAt(form.HeroX, footY)) ||
                        IsStepWall(form.BackMap.cellAt(form.HeroX - 15, footY)) ||
                        IsStepWall(form.BackMap.cellAt(form.HeroX + 15, footY));
    if (onStep && form.HeroVY > 0) {
        Land(form);
        form.HeroY = 32 * CellIndex(form.HeroY) + 16;
    }
}

void PushOutOfSolid(Game& form) {
    if (!IsSolid(form.BackMap.cellAt(form.HeroX, form.HeroY))) return;
    if (form.HeroVY < 0) {
        form.HeroY = form.HeroY + 32;
    } else {
        form.HeroY = form.HeroY - 32;
    }
    form.HeroVX = 0;
    form.HeroVY = 0;
    form.Motion = MotionState::Walk;
}

}  // namespace hop4::play
