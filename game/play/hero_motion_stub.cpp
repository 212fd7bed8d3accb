// STAND-IN until the hero motion and input files land (they replace this whole file; delete it then).
// The hero stands still: the frame keeps only what the spine needs to be testable end to end:
// the event handling and joystick poll of a frame, the map bounds, the goal cells and the camera
// values, and the handlers' Esc and any-press behaviour.
#include "form1.h"

namespace hop4 {

void Form1::ゲーム処理(std::string& ゲームフラグ, int32_t& ゴールチェック) {
    AnimPhase += 0.1;
    if (AnimPhase >= 4) AnimPhase = 0;
    MotionTick += 1;
    if (MotionTick >= 4) MotionTick = 0;
    DoEvents();
    sys1.JoyRead();
    if (sys1.JoyState.Btn1Edge || sys1.JoyState.Btn234Edge) KeyHit = vb::True;

    const int32_t right = 32 * (TerrainMap.length(1) - 8) + 16;
    if (HeroX < 272) HeroX = 272;
    if (HeroX > right) HeroX = right;
    if (HeroY < 48) HeroY = 48;
    if (HeroY > 32 * (TerrainRows - 2) + 16) HeroY = 32 * (TerrainRows - 2) + 16;

    const char32_t goal = TerrainMap.cellAt(HeroX, HeroY);
    if (goal >= U'1' && goal <= U'9') {
        WsPlay(4);
        ゴールチェック = static_cast<int32_t>(goal - U'0');
        ゲームフラグ = "ゴール";
    }

    const int32_t left = HeroX - ScreenX, top = HeroY - ScreenY;
    ScrollCol = CellIndex(left);
    ScrollRow = CellIndex(top);
    ScrollOffX = 32 * ScrollCol - left + 32;
    ScrollOffY = 32 * ScrollRow - top + 32;
    if (ScrollCol < 1) ScrollCol = 1;
    if (ScrollRow < 1) ScrollRow = 1;
    HeroPrevX = HeroX;
    HeroPrevY = HeroY;
    KeyHit = vb::False;
}

void Form1::Form_KeyDown(int16_t KeyCode, int16_t Shift) {
    (void)Shift;
    if (KeyCode == vk::Escape) Allend();
    KeyHit = vb::True;
}

void Form1::Form_MouseDown(int16_t Button, int16_t Shift, float X, float Y) {
    (void)Button, (void)Shift, (void)X, (void)Y;
    KeyHit = vb::True;
}

}  // namespace hop4
