#include "hero_camera.h"

namespace hop4::play {

void FollowCamera(Game& form) {
    form.ScreenX = form.ScreenX + (form.HeroX - form.HeroPrevX) - 16 * form.HeroDir;
    form.ScreenY = form.ScreenY + (form.HeroY - form.HeroPrevY);
    if (form.ScreenX < 80) form.ScreenX = 80;
    if (form.ScreenX >= 239) form.ScreenX = 239;
    if (form.ScreenY < 48) form.ScreenY = 48;
    if (form.ScreenY >= 176) form.ScreenY = 176;
    form.HeroPrevX = form.HeroX;
    form.HeroPrevY = form.HeroY;

    // The map pixel at the screen's top-left corner.
    const int32_t left = form.HeroX - form.ScreenX;
    const int32_t top = form.HeroY - form.ScreenY;
    form.ScrollCol = CellIndex(left);
    form.ScrollRow = CellIndex(top);
    form.ScrollOffX = 32 * form.ScrollCol - left + 32;
    form.ScrollOffY = 32 * form.ScrollRow - top + 32;
    // Near the map's left or top edge the screen starts at column / row 1; the offsets stay as computed.
    if (form.ScrollCol < 1) form.ScrollCol = 1;
    if (form.ScrollRow < 1) {
        form.ScrollRow = 1;
        form.ScreenY = 48;
    }
    if (form.ScrollOffX < 0) form.ScrollOffX = 0;
    if (form.ScrollOffX >= 32) form.ScrollOffX = 31;
    if (form.ScrollOffY < 0) form.ScrollOffY = 0;
    if (form.ScrollOffY >= 32) form.ScrollOffY = 31;
}

void ChooseWalkFrame(Game& form) {
    const int32_t quarter = form.HeroX >= 0 ? form.HeroX / 16 : -((-form.HeroX + 15) / 16);  // Int(HeroX / 16)
    form.WalkFrame = ((quarter % 4) + 4) % 4;  // the fractional part of a quarter, times 4: never negative
}

}  // namespace hop4::play
