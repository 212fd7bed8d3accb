#include "objects.h"

#include "hero_rules.h"

namespace hop4::play {

namespace {

void Throw(Game& form, double vx, double vy) {
    form.WsPlay(5);
    form.Motion = MotionState::Thrown;
    form.HeroVX = vx;
    form.HeroVY = vy;
}

void Turn(Game& form, int32_t dir) {
    form.HeroDir = dir;
    if (form.Motion != MotionState::Walk) form.Motion = MotionState::Fall;
}

// Takes the object under the centre off the map: its cell is blank until the stage is loaded again.
void TakeObject(Game& form) { form.FrontMap.setCell(CellIndex(form.HeroX), CellIndex(form.HeroY), U' '); }

void TakeItem(Game& form, PowerUpState powerUp, const char* picture) {
    form.WsPlay(2);
    TakeObject(form);
    form.PowerUp = powerUp;
    LoadHeroPicture(form, picture);
}

}  // namespace

void ArrowCell(Game& form) {
    const double S = form.MoveSpeed;
    const double J = form.JumpPower;
    switch (form.BackMap.cellAt(form.HeroX, form.HeroY)) {
        case U'H':
            form.HeroDir = -1;
            Throw(form, -1.5 * S, 0);
            break;
        case U'G':
            form.HeroDir = 1;
            Throw(form, 1.5 * S, 0);
            break;
        case U'I': Throw(form, 0, -2 * J); break;
        default: break;
    }
}

void GoalCell(Game& form, std::string& ゲームフラグ, int32_t& ゴールチェック) {
    // Only the ASCII digits have a value; anything else (blank, letter, full-width digit) reads as 0.
    const char32_t cell = form.TerrainMap.cellAt(form.HeroX, form.HeroY);
    if (cell < U'1' || cell > U'9') return;
    form.WsPlay(4);
    ゴールチェック = static_cast<int32_t>(cell - U'0');
    ゲームフラグ = "ゴール";
}

void TurnMarker(Game& form) {
    switch (form.TerrainMap.cellAt(form.HeroX, form.HeroY)) {
        case U'L': Turn(form, -1); break;
        case U'R': Turn(form, 1); break;
        default: break;
    }
}

void ForegroundObject(Game& form) {
    switch (form.FrontMap.cellAt(form.HeroX, form.HeroY)) {
        case U'B':  // spring
            form.WsPlay(0);
            form.Motion = MotionState::Jump;
            form.HeroVY = -16;
            break;
        case U'E':  // elevator: rises 6 pixels per frame with the "上る" gravity of 2
            form.Motion = MotionState::Rise;
            form.HeroVX = 0;
            form.HeroVY = -8;
            form.HeroX = 32 * CellIndex(form.HeroX) + 16;
            break;
        case U'F':  // coin
            form.WsPlay(1);
            TakeObject(form);
            form.StageCoins += 1;
            break;
        case U'H': TakeItem(form, PowerUpState::Speed, "/syujinkou-s.bmp"); break;
        case U'I': TakeItem(form, PowerUpState::Jump, "/syujinkou-j.bmp"); break;
        default: break;
    }
}

}  // namespace hop4::play
