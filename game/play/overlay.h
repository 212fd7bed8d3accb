// The information overlay: ten lines of play state over the top-left of the play field, for checking the
// game's tuning (setting 情報表示). Drawn by ゲーム表示 after the map effect and before the status line.
#pragma once
#include <string>
#include <vector>

namespace hop4 {

class Game;

// The lines as drawn: y and text. The overlay keeps no state of its own.
struct OverlayLine {
    int y;
    std::string text;
};
std::vector<OverlayLine> インフォ情報表示Lines(const Game& form);

// Draws the lines in RGB(250, 250, 250); does nothing before the display exists.
void インフォ情報表示t(Game& form);

}  // namespace hop4
