#include "render.h"

#include <cmath>

#include "canvas.h"
#include "cell_pictures.h"
#include "effects.h"
#include "game.h"
#include "overlay.h"
#include "vbtext.h"

namespace hop4 {

int HeroPicture(MotionState Motion, double MotionTick, double HeroVY, int32_t WalkFrame) {
    const int tick = static_cast<int>(std::floor(MotionTick));
    if (Motion == MotionState::AirDash) return (tick == 1 || tick == 3) ? 9 : 8;
    if (Motion == MotionState::VerticalDash) return (tick == 1 || tick == 3) ? 7 : 6;
    if (Motion == MotionState::Glide) return 3;
    if (Motion == MotionState::TurnJump) {
        switch (tick) {
            case 1: return 4;
            case 2: return 3;
            case 3: return 0;
            default: return 5;
        }
    }
    if (Motion == MotionState::Jump || Motion == MotionState::WallJump) return HeroVY < 0 ? 2 : 0;
    return WalkFrame == 3 ? 1 : WalkFrame;  // the walking cycle 0, 1, 2, 1
}

std::string StatusText(int32_t StageCoins) { return "コイン" + vb::Left(vb::Str(StageCoins) + "    ", 4); }

namespace {

// One cell of the 8 x 11 grid: grid row i (-1..6), column j (-1..9), the cell's whole picture. The partial
// cells at the screen's edges are cut to the screen, so the grid covers the whole play field: the right column
// reaches x = 319 in every row, or that screen column would keep whatever an earlier page left there (the
// intro's colours at the right edge during play).
void CopyGridCell(Canvas& canvas, const Surface& sheet, const pictures::CellPicture& picture, int i, int j, int ox,
                  int oy) {
    const pictures::SheetRect& whole = picture.rect;
    Rect source;
    int dx = 0;
    int dy = 0;
    if (j == -1) {
        dx = 0;
        source.left = whole.right - ox;
        source.right = whole.right;
    } else if (j <= 8) {
        dx = ox + 32 * j;
        source.left = whole.left;
        source.right = whole.right;
    } else {
        dx = ox + 288;
        source.left = whole.left;
        source.right = whole.right - ox;
    }
    if (i == -1) {
        dy = 0;
        source.top = whole.bottom - oy;
        source.bottom = whole.bottom;
    } else if (i <= 5) {
        dy = oy + 32 * i;
        source.top = whole.top;
        source.bottom = whole.bottom;
    } else {
        dy = oy + 192;
        source.top = whole.top;
        source.bottom = whole.bottom - oy;
    }
    canvas.SheetCopy(dx, dy, sheet, source, picture.keyed);
}

}  // namespace

void Game::ゲーム表示() {
    if (!Display) return;
    DisplayParts& d = *Display;
    const int ox = ScrollOffX;
    const int oy = ScrollOffY;

    // 1. Background: every cell, blanks included, so the play field is covered.
    for (int i = -1; i <= 6; ++i) {
        for (int j = -1; j <= 9; ++j) {
            const pictures::CellPicture picture =
                pictures::CellPictureOf(pictures::Layer::Back, BackMap.cell(ScrollCol + j + 1, ScrollRow + i + 1));
            CopyGridCell(d, TileSheet, picture, i, j, ox, oy);
        }
    }

    // 2. The hero, facing right from the left column of its sheet, facing left
    // from the right one.
    const pictures::CellPicture hero =
        pictures::HeroPictureOf(HeroPicture(Motion, MotionTick, HeroVY, WalkFrame), HeroDir == 1);
    d.SheetCopy(ScreenX - 16, ScreenY - 16, HeroSheet,
                Rect{hero.rect.left, hero.rect.top, hero.rect.right, hero.rect.bottom}, hero.keyed);

    // 3. Foreground, animated through three sheet rows, black transparent.
    const int rowTop = pictures::FrontRowTop(AnimPhase);
    for (int i = -1; i <= 6; ++i) {
        for (int j = -1; j <= 9; ++j) {
            const pictures::CellPicture picture = pictures::CellPictureOf(
                pictures::Layer::Front, FrontMap.cell(ScrollCol + j + 1, ScrollRow + i + 1), rowTop);
            if (picture.sheet != pictures::Sheet::None) CopyGridCell(d, FrontSheet, picture, i, j, ox, oy);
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
