// The result screen after each stage: the play-log line, a wipe over the last play picture, white
// squares, a red and blue gradient, the tally with the coins counted into the total in big dot digits,
// then a card that waits for a new press. A press during the animation only makes it run without pauses.
#include <ctime>
#include <iostream>

#include "game.h"
#include "play_log.h"
#include "screen_paint.h"

namespace hop4 {

namespace {

const std::string CoinLabel = "  コイン ";
const std::string TotalLabel = "  合計 ";
const std::string Arrow = " → ";
const std::string GoalLine = "　ゴール";
const std::string GoalBanner = "ゴール　ゴール　ゴール　ゴール　ゴール　ゴール　ゴール";

// 3 x 5 dot patterns of the digits, top row first; 'A' is a lit dot.
const char* const DigitFont[10][5] = {
    {"AAA", "A A", "A A", "A A", "AAA"}, {" A ", " A ", " A ", " A ", " A "}, {"AAA", "  A", "AAA", "A  ", "AAA"},
    {"AAA", "  A", "AAA", "  A", "AAA"}, {"A A", "A A", "AAA", "  A", "  A"}, {"AAA", "A  ", "AAA", "  A", "AAA"},
    {"AAA", "A  ", "AAA", "A A", "AAA"}, {"AAA", "  A", "  A", "  A", "  A"}, {"AAA", "A A", "AAA", "A A", "AAA"},
    {"AAA", "A A", "AAA", "  A", "AAA"},
};

// The last four characters of the count, padded on the left with blanks; each digit 30 x 100 pixels on a
// 40-pixel pitch from x = 160. Blanks (and a minus sign, which has no pattern) are not drawn.
void DrawBigDigits(Canvas& canvas, int32_t count) {
    std::string text = std::to_string(count);
    if (text.size() < 4) text.insert(0, 4 - text.size(), ' ');
    text = text.substr(text.size() - 4);
    canvas.SetForeColor(5, 5, 5);
    canvas.SetFillColor(5, 5, 5);
    for (int p = 1; p <= 4; ++p) {
        const char ch = text[p - 1];
        if (ch < '0' || ch > '9') continue;
        for (int q = 1; q <= 3; ++q) {
            for (int r = 1; r <= 5; ++r) {
                if (DigitFont[ch - '0'][r - 1][q - 1] != 'A') continue;
                const int x = 160 + 40 * (p - 1) + 10 * (q - 1);
                const int y = 70 + 20 * (r - 1);
                canvas.BoxFill(x, y, x + 10, y + 20);
            }
        }
    }
}

}  // namespace

void Game::プレイ履歴記憶(const std::string& ステージ名, int32_t ステージコイン) {
    const std::time_t now = std::time(nullptr);  // one clock reading for the file name and the line
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) return;
    // A line that cannot be written leaves the result screen as it is and is reported on stderr.
    std::string why;
    if (!play_log::append(LogFolder, local, ステージ名, ステージコイン, &why))
        std::cerr << "hop4: プレイログに書けません: " << why << "\n";
}

void Game::ステージ結果(const std::string& ステージ名) {
    // A try-out from the map editor or a replayed route is not the player's.
    if (!TestPlay && !Replay) プレイ履歴記憶(ステージ名, StageCoins);
    if (Display) {
        Canvas& canvas = *Display;
        int64_t lastFrame = 0;
        auto frameDone = [&] {
            PageFlip();
            WaitFrameOrKey(lastFrame);
        };
        canvas.SetForeColor(0, 0, 0);
        canvas.SetFillStyle(FillStyle::Solid);
        canvas.SetFillColor(0, 0, 0);
        KeyHit = vb::False;

        for (int w = -10; w <= 330; w += 10) {
            canvas.SetForeColor(0, 0, 0);
            for (int y = 0; y <= 236; y += 4) {
                canvas.LineDraw(0, y, w, y);
                canvas.LineDraw(320 - w, y + 2, 320, y + 2);
            }
            frameDone();
        }
        for (int r = 0; r <= 32; r += 2) {
            for (int cx = 32; cx <= 288; cx += 64) {
                for (int cy = 24; cy <= 216; cy += 48) SolidBox(canvas, White, cx - r, cy - r, cx + r, cy + r);
            }
            frameDone();
        }
        SolidBox(canvas, White, 0, 0, 320, 240);
        PageFlip();
        SolidBox(canvas, White, 0, 0, 320, 240);
        PageFlip();
        for (int m = 100; m >= 0; m -= 2) {
            const int g = 2 * m + 55;
            SolidBox(canvas, {255, g, g}, 0, 0, 320, m);
            SolidBox(canvas, {g, g, 255}, 0, 240 - m, 320, 240);
            frameDone();
        }

        const int32_t coins = StageCoins;
        const int32_t total = TotalCoins;
        auto tally = [&](int a, int32_t counted, const std::string& banner) {
            SolidBox(canvas, White, 0, 100, 320, 140);
            TextPr(20, 80, vb::Left(ステージ名, a));
            TextPr(20, 100, vb::Left(CoinLabel + vb::Str(coins), a));
            TextPr(20, 120, vb::Left(TotalLabel + vb::Str(total) + Arrow + vb::Str(counted), a));
            TextPr(20, 140, vb::Left(GoalLine, a));
            DrawBigDigits(canvas, coins);
            TextPr1(10, 4, banner);
            TextPr1(10, 220, banner);
        };
        for (int o = 0; o <= 45; ++o) {
            tally(o / 2, total, vb::Left(GoalBanner, o));
            frameDone();
        }
        for (int64_t n = total; n <= static_cast<int64_t>(total) + coins; ++n) {
            tally(22, static_cast<int32_t>(n), GoalBanner);
            frameDone();
        }

        KeyHit = vb::False;
        while (!KeyHit) WaitFrameOrKey(lastFrame);
        KeyHit = vb::False;
        canvas.SetFillColor(0, 0, 0);  // the outline keeps the banner's white: a one-pixel frame on black
        canvas.BoxFill(0, 0, 320, 240);
        PageFlip();
    }
    TotalCoins += StageCoins;
    StageCoins = 0;
}

}  // namespace hop4
