#include "overlay.h"

#include "canvas.h"
#include "game.h"
#include "vbtext.h"

namespace hop4 {

std::vector<OverlayLine> インフォ情報表示Lines(const Game& f) {
    // The rate FramePeriod aims at: 20 for 50 ms, 10000 for 0 ms.
    const double targetRate = vb::Int(1000 / (f.FramePeriod + 0.1) + 0.5);
    return {
        {0, "移動速度" + vb::Format(f.MoveSpeed, "000.00")},
        {16, "モーション " + std::string(HeroStateName(f.Motion))},
        {32, "ステージコイン" + vb::Format(f.StageCoins, "0000")},
        {48, "p_ステージ " + f.StageLabel},
        {80, "p_マップエフェクト " + f.MapEffect},
        {96, "主人公XX" + vb::Format(f.HeroVX, "000.00")},
        {112, "主人公YY" + vb::Format(f.HeroVY, "000.00")},
        {128, "MAP位置X" + vb::Format(f.ScrollCol, "000.00")},
        {144, "MAP位置Y" + vb::Format(f.ScrollRow, "000.00")},
        // One blank before the rate: the blank Str puts before a number that is not negative.
        {160,
         "ﾌﾚｰﾑﾚｰﾄ" + vb::Str(f.FrameRate) + "/" + vb::Str(targetRate) + "余力" + vb::Format(f.SpareLoops, "00000000")},
    };
}

void インフォ情報表示t(Game& form) {
    if (!form.Display) return;
    DisplayParts& d = *form.Display;
    d.SetForeColor(250, 250, 250);
    for (const OverlayLine& line : インフォ情報表示Lines(form)) d.TextDraw(0, line.y, line.text);
}

}  // namespace hop4
