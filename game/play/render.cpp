#include "render.h"

#include <cmath>

#include "canvas.h"
#include "effects.h"
#include "form1.h"
#include "overlay.h"
#include "vbtext.h"

namespace hop4 {

int BackPicture(char32_t letter) { return (letter >= U'A' && letter <= U'I') ? static_cast<int>(letter - U'A') + 1 : 0; }

int FrontPicture(char32_t letter) { return (letter >= U'A' && letter <= U'N') ? static_cast<int>(letter - U'A') + 1 : 0; }

int FrontRowTop(double AnimPhase) {
    switch (static_cast<int>(std::floor(AnimPhase))) {
        case 1: return 33;
        case 2: return 66;
        case 3: return 33;
        default: return 0;
    }
}

int HeroPicture(std::string_view Motion, double MotionTick, double HeroVY, int32_t WalkFrame) {
    const int tick = static_cast<int>(std::floor(MotionTick));
    if (Motion == "空中ダッシュ") return (tick == 1 || tick == 3) ? 9 : 8;
    if (Motion == "バーティカルダッシュ") return (tick == 1 || tick == 3) ? 7 : 6;
    if (Motion == "滑空") return 3;
    if (Motion == "反転") {
        switch (tick) {
            case 1: return 4;
            case 2: return 3;
            case 3: return 0;
            default: return 5;
        }
    }
    if (Motion == "ジャンプ" || Motion == "▲ジャンプ") return HeroVY < 0 ? 2 : 0;
    return WalkFrame == 3 ? 1 : WalkFrame;  // the walking cycle 0, 1, 2, 1
}

std::string StatusText(int32_t StageCoins) { return "コイン" + vb::Left(vb::Str(StageCoins) + "    ", 4); }

namespace {

// One cell of the 8 x 11 grid: grid row i (-1..6), column j (-1..9), picture n of a sheet row starting
// at y = rowTop. The partial cells at the screen's edges are cut to the screen, so the grid covers the
// whole play field: the right column reaches x = 319 in every row, or that screen column would keep
// whatever an earlier page left there (the intro's colours at the right edge during play).
void CopyGridCell(Canvas& canvas, const Surface& sheet, int n, int rowTop, int i, int j, int ox, int oy, bool keyed) {
    Rect source;
    int dx = 0;
    int dy = 0;
    if (j == -1) {
        dx = 0;
        source.left = 32 * n + 32 - ox;
        source.right = 32 * n + 32;
    } else if (j <= 8) {
        dx = ox + 32 * j;
        source.left = 32 * n;
        source.right = 32 * n + 32;
    } else {
        dx = ox + 288;
        source.left = 32 * n;
        source.right = 32 * n + 32 - ox;
    }
    if (i == -1) {
        dy = 0;
        source.top = rowTop + 32 - oy;
        source.bottom = rowTop + 32;
    } else if (i <= 5) {
        dy = oy + 32 * i;
        source.top = rowTop;
        source.bottom = rowTop + 32;
    } else {
        dy = oy + 192;
        source.top = rowTop;
        source.bottom = rowTop + 32 - oy;
    }
    canvas.SheetCopy(dx, dy, sheet, source, keyed);
}

}  // namespace

void Form1::ゲーム表示() {
    if (!Display) return;
    DisplayParts& d = *Display;
    const int ox = ScrollOffX;
    const int oy = ScrollOffY;

    // 1. Background: every cell, blanks included, so the play field is covered.
    for (int i = -1; i <= 6; ++i) {
        for (int j = -1; j <= 9; ++j) {
            const int n = BackPicture(BackMap.cell(ScrollCol + j + 1, ScrollRow + i + 1));
            CopyGridCell(d, TileSheet, n, 0, i, j, ox, oy, false);
        }
    }

    // 2. The hero, facing right from the left column of its sheet, facing left from the right one.
    const int k = HeroPicture(Motion, MotionTick, HeroVY, WalkFrame);
    const int sx = HeroDir == 1 ? 0 : 33;
    d.SheetCopy(ScreenX - 16, ScreenY - 16, HeroSheet, Rect{sx, 33 * k, sx + 32, 33 * k + 32}, true);

    // 3. Foreground, animated through three sheet rows, black transparent.
    const int rowTop = FrontRowTop(AnimPhase);
    for (int i = -1; i <= 6; ++i) {
        for (int j = -1; j <= 9; ++j) {
            const int n = FrontPicture(FrontMap.cell(ScrollCol + j + 1, ScrollRow + i + 1));
            if (n != 0) CopyGridCell(d, FrontSheet, n, rowTop, i, j, ox, oy, true);
        }
    }

    // 4. The stage's effect.
    if (MapEffect == "雨") {
        エフェクト_雨(d, HeroVX, d.rainRandom);
    } else if (MapEffect == "桜") {
        エフェクト_桜(d, d.effects, false);
    } else if (MapEffect == "雪") {
        エフェクト_雪(d, d.effects, false);
    } else if (MapEffect == "闇") {
        エフェクト_闇(d, d.effects, false);
    } else if (MapEffect == "闇２") {
        エフェクト_闇2(d, d.effects, false);
    }

    // 5. The information overlay.
    if (InfoShow) インフォ情報表示t(*this);

    // 6. Status line.
    d.SheetCopy(0, 224, StatusStrip, Rect{0, 0, 320, 16}, false);
    d.SetForeColor(255, 255, 255);
    d.TextDraw(0, 224, StatusText(StageCoins));

    // 7.
    PageFlip();
}

}  // namespace hop4
