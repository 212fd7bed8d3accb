// The one-button choice on screen: play (or the waiting screen) stops, a box over the picture lists
// 続ける / もう一度 / やめる, and the highlight walks the list by itself. The first press that begins after
// every button was let go chooses the highlighted item: the hold that opened the choice cannot choose. When
// the choice closes, both pages are as they were, so a screen that draws a little each frame goes on as if
// nothing had happened. While it is open the window's caption is the highlighted item, so whatever reads
// window titles (a screen reader, a caregiver's tool) can follow it.
#include "game.h"
#include "one_button_choice.h"
#include "screen_paint.h"

namespace hop4 {

namespace {

constexpr int64_t ChoiceFramePeriod = 50;  // ms, as the screens around play
constexpr int BoxLeft = 96, BoxRight = 224, LineHeight = 28;

void DrawChoice(Canvas& canvas, const OneButtonChoice& choice, Game& form) {
    const int count = static_cast<int>(choice.items().size());
    const int top = 120 - (count * LineHeight) / 2 - 8;
    const int bottom = top + count * LineHeight + 16;
    SolidBox(canvas, White, BoxLeft - 2, top - 2, BoxRight + 2, bottom + 2);
    SolidBox(canvas, {0, 0, 100}, BoxLeft, top, BoxRight, bottom);
    for (int i = 0; i < count; ++i) {
        const int y = top + 8 + i * LineHeight;
        if (static_cast<std::size_t>(i) == choice.highlightedIndex()) {
            SolidBox(canvas, {255, 255, 0}, BoxLeft + 8, y, BoxRight - 8, y + LineHeight - 4);
            form.TextPr(BoxLeft + 24, y + 4, LeaveChoiceText(choice.items()[i]));
        } else {
            form.TextPr1(BoxLeft + 24, y + 4, LeaveChoiceText(choice.items()[i]));
        }
    }
}

}  // namespace

void Game::選択画面() {
    notify("選択画面");
    OneButtonChoice choice(LeaveChoiceItems(StageInProgress), ChoiceScanPeriod(MenuScanMs), GetTickCount());
    const int64_t holdsAtOpen = Held.holdsBegun();
    const Surface shownPage = Primary;
    const Surface backPage = BackBuffer;
    const std::string caption = platform.caption();
    platform.setCaption(LeaveChoiceText(choice.highlighted()));
    ChoiceOpen = true;
    int64_t lastFrame = 0;
    for (;;) {
        if (Display) {
            BackBuffer = shownPage;
            DrawChoice(*Display, choice, *this);
            PageFlip();
        }
        ReadJoystickPress();
        for (;;) {
            const int64_t now = GetTickCount();
            if (now - lastFrame > ChoiceFramePeriod) break;
            DoEventsWait(lastFrame + ChoiceFramePeriod + 1 - now);
        }
        lastFrame = GetTickCount();
        if (Held.holdsBegun() > holdsAtOpen) break;
        if (choice.advance(lastFrame)) {
            notify("選択移動", LeaveChoiceText(choice.highlighted()));
            platform.setCaption(LeaveChoiceText(choice.highlighted()));
        }
    }
    ChoiceOpen = false;
    KeyHit = vb::False;
    platform.setCaption(caption);
    if (Display) {
        BackBuffer = shownPage;
        PageFlip();
        BackBuffer = backPage;
    }
    notify("選択", LeaveChoiceText(choice.highlighted()));
    switch (choice.highlighted()) {
        case LeaveChoice::Continue: return;
        case LeaveChoice::Again: EndAttempt(ChoiceFromIdle ? "idle" : "もう一度"); throw RestartStageSignal{};
        case LeaveChoice::Quit: EndAttempt(ChoiceFromIdle ? "idle" : "やめる"); Allend();
    }
}

void Game::OpenChoiceWhenDue(bool inPlay) {
    if (Replaying || ChoiceOpen) return;
    const int64_t now = GetTickCount();
    const bool held = HoldMenuMs > 0 && Held.heldFor(now) >= HoldMenuMs;
    const bool idle = inPlay && IdleMenuSeconds > 0 && !Held.anyDown() &&
                      now - Held.lastChange(IdleSince) >= int64_t{IdleMenuSeconds} * 1000;
    if (!held && !idle) return;
    ChoiceFromIdle = !held;
    選択画面();
    IdleSince = GetTickCount();
}

}  // namespace hop4
