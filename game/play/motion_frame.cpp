// One frame of play, ゲーム処理: input, the hero's motion, the map acting on the hero, the camera.
// The order of the steps is the game's physics: each step sees what the steps before it left, and a
// press is read three times in a frame (motion update and both walls).
#include <algorithm>

#include "game.h"
#include "hero_camera.h"
#include "hero_motion.h"
#include "hero_rules.h"
#include "objects.h"
#include "tiles.h"

namespace hop4 {

void Game::ゲーム処理(std::string& ゲームフラグ, int32_t& ゴールチェック) {
    // Animation counters of the drawing: the foreground phase (a cycle of forty frames) and the
    // four-frame tick of the dash and turn pictures.
    AnimPhase = AnimPhase + 0.1;
    if (AnimPhase >= 4) AnimPhase = 0;
    MotionTick = MotionTick + 1;
    if (MotionTick >= 4) MotionTick = 0;

    // Key and mouse handlers may run here; the joystick gives a press when a button went down.
    DoEvents();
    ReadJoystickPress();
    PlayFrame = PlayFrame + 1;
    // A replayed route presses before its own frames and nowhere else.
    if (Replay) KeyHit = std::binary_search(Replay->begin(), Replay->end(), PlayFrame) ? vb::True : vb::False;

    play::ArrowCell(*this);
    play::UpdateMotion(*this);
    play::LimitSpeeds(*this);
    play::FallOffEdge(*this);
    play::MoveHero(*this);
    play::KeepInsideMap(*this);

    const play::CellProbe probe = play::TakeProbe(*this);
    play::GoalCell(*this, ゲームフラグ, ゴールチェック);
    play::SlopeCells(*this, probe);
    play::TurnMarker(*this);

    play::Ceiling(*this);
    play::WallOnRight(*this);
    play::WallOnLeft(*this);
    play::FloorAndCorners(*this, probe);
    play::StepWalls(*this);
    play::ForegroundObject(*this);
    play::PushOutOfSolid(*this);

    play::FollowCamera(*this);
    play::ChooseWalkFrame(*this);
    KeyHit = vb::False;
}

}  // namespace hop4
