// The title before the first stage and the ending after the last: a picture cut from the title sheet,
// the falling title or the scrolling credits, then a card that waits for a press. A press during the
// animation ends the screen at once, without the card.
#include "game.h"
#include "screen_paint.h"

namespace hop4 {

namespace {

const Rect TitlePicture{320, 0, 640, 240};
const Rect EndingPicture{0, 0, 320, 240};
const std::string GameTitle = "ころがれポム";
const std::string PressPrompt = "ボタンを押してね♪";
const std::string CongratsLine = "クリアおめでとう♪";
const std::string ThanksLine = "遊んでくれてありがとう";
const std::string ClosingWord = "お　し　ま　い";
const std::string CreditLines[18] = {
    "ころがれポムタ",
    "　　Ｖｅｒ１．５",
    "",
    "プログラム",
    "ミルテ",
    "",
    "ＭＩＤＩ",
    "ソラノアオイツバサ",
    "",
    "ＺＥＶＡ",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
};

}  // namespace

void Game::タイトル画面() {
    SheetLoad(SheetName::TitleSheet, AppPath + "/data/Titol.bmp");
    if (!Display) return;
    Canvas& canvas = *Display;
    canvas.SetForeColor(0, 0, 0);
    canvas.SetFillColor(0, 0, 0);
    canvas.SetFillStyle(FillStyle::Solid);
    PageFlip();
    KeyHit = vb::False;
    int64_t lastFrame = 0;
    auto frameDone = [&] {
        PageFlip();
        WaitFrame(lastFrame);
        return KeyHit != vb::False;
    };
    auto animate = [&] {
        for (int c = 0; c <= 10; ++c) {
            canvas.SheetCopy(0, 0, TitleSheet, TitlePicture, false);
            if (frameDone()) return;
        }
        for (int y = 0; y <= 180; ++y) {
            canvas.SheetCopy(0, 0, TitleSheet, TitlePicture, false);
            TextPr1(120, y, GameTitle);
            if (frameDone()) return;
        }
        canvas.SheetCopy(0, 0, TitleSheet, TitlePicture, false);
        TextPr1(120, 180, GameTitle);
        TextPr1(110, 200, PressPrompt);
        PageFlip();
        while (!KeyHit) WaitFrame(lastFrame);
    };
    animate();
    KeyHit = vb::False;
}

void Game::クリア画面() {
    SheetLoad(SheetName::TitleSheet, AppPath + "/data/Titol.bmp");
    if (!Display) return;
    Canvas& canvas = *Display;
    KeyHit = vb::False;
    int64_t lastFrame = 0;
    auto fixedLines = [&] {
        TextPr1(159, 200, CongratsLine);
        TextPr1(140, 220, ThanksLine);
    };
    auto animate = [&] {
        for (int s = 210; s >= -120; s -= 2) {
            canvas.SheetCopy(0, 0, TitleSheet, EndingPicture, false);
            for (int k = 0; k <= 17; ++k) スタッフロール文字(s + 20 * k, CreditLines[k]);
            fixedLines();
            PageFlip();
            WaitFrame(lastFrame);
            if (KeyHit) return;
        }
        canvas.SheetCopy(0, 0, TitleSheet, EndingPicture, false);
        スタッフロール文字(100, ClosingWord);
        fixedLines();
        PageFlip();
        while (!KeyHit) WaitFrame(lastFrame);
        WaitFrame(lastFrame);
    };
    animate();
    KeyHit = vb::False;
}

}  // namespace hop4
