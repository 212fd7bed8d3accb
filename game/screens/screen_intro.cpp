// The intro card before each stage: three phases of coloured boxes, the texts sliding in, then the card
// waits for a press. A press in any phase ends the intro at once on a black page.
#include "game.h"
#include "screen_paint.h"

namespace hop4 {

namespace {
const std::string MakerLine = "   ＺＥＶＡ";
const std::string ProductLine = "Kv-21 HOP4";
const std::string VersionLine = "       (hop V6)";
const std::string StartBanner = "ＳＴＡＲＴ";
}  // namespace

void Game::ステージOP(const std::string& ステージ名) {
    if (!Display) return;
    Canvas& canvas = *Display;
    int64_t lastFrame = 0;
    auto frameDone = [&] {
        PageFlip();
        WaitFrame(lastFrame);
        return KeyHit != vb::False;
    };
    auto playPhases = [&] {
        for (int h = 0; h <= 10; h += 2) {
            SolidBox(canvas, White, 0, 0, 320, 240);
            SolidBox(canvas, {255, 255, 0}, 200 - 10 * h, 200 - 10 * h, 200 + 10 * h, 200 + 10 * h);
            SolidBox(canvas, {0, 255, 255}, 30, 100 + 5 * h, 320 - 15 * h, 240 - 5 * h);
            SolidBox(canvas, {255, 0, 255}, 50 - 3 * h, 50 - 3 * h, 50 + 20 * h, 50 + 10 * h);
            if (frameDone()) return;
        }
        for (int h = 0; h <= 10; ++h) {
            SolidBox(canvas, White, 0, 0, 320, 240);
            SolidBox(canvas, {0, 0, 255}, 150 + 20 * h, 0, 320, 240);
            SolidBox(canvas, {0, 0, 255}, 0, 0, 150 - 10 * h, 240);
            SolidBox(canvas, {255, 0, 0}, 30 * h, 0, 30 * h + 50, 240);
            SolidBox(canvas, {255, 0, 0}, 0, 250 - 20 * h, 320, 300 - 20 * h);
            if (frameDone()) return;
        }
        for (int h = 0; h <= 15; ++h) {
            const int a = h / 2;
            SolidBox(canvas, White, 0, 0, 320, 240);
            SolidBox(canvas, {255, 255, 0}, 10 * h, 0, 170 + 10 * h, 240);
            SolidBox(canvas, {255, 0, 0}, 200 - 10 * h, 0, 300 - 10 * h, 240);
            SolidBox(canvas, {0, 0, 255}, 100, 240 - 3 * h, 320, 240);
            SolidBox(canvas, {0, 0, 100}, 0, 240 - 3 * h, 100, 240);
            TextPr(0, 4 * h, ステージ名);
            TextPr(150, 30, vb::Left(MakerLine, a));
            TextPr(150, 50, vb::Left(ProductLine, h));
            TextPr(150, 70, vb::Left(VersionLine, h));
            TextPr(150, 110, vb::Left(StageTitle, h));
            TextPr(150, 150, vb::Left(StageSubtitle, h));
            TextPr1(310 - 20 * h, 220, StartBanner);
            if (frameDone()) return;
        }
        // The last card stays until a press.
        while (!KeyHit) WaitFrame(lastFrame);
    };

    canvas.SetFillStyle(FillStyle::Solid);
    SolidBox(canvas, Black, 0, 0, 320, 240);
    PageFlip();
    KeyHit = vb::False;
    playPhases();
    KeyHit = vb::False;
    SolidBox(canvas, Black, 0, 0, 320, 240);
    PageFlip();
}

}  // namespace hop4
