// One stage's play: frames of update and drawing until the hero reaches a goal, each held to at least
// FramePeriod milliseconds. The wait sleeps on the event queue with a time-out instead of spinning,
// so the timing is the same and the processor stays free. Because the wait sleeps, counting its passes
// would say nothing about idle time; SpareLoops (余力) is the time it waited instead, in microseconds.
#include <algorithm>

#include "game.h"

namespace hop4 {

void Game::ゲームGO(int32_t& ゴールチェック) {
    Motion = MotionState::Walk;
    PowerUp = PowerUpState::Normal;
    HeroDir = 1;
    std::string stageState;
    WsPlay(3);
    Replaying = Replay.has_value();
    IdleSince = GetTickCount();

    int64_t lastSample = 0;  // so the first frame takes a sample and FrameRate reads 0 for a second
    int32_t frames = 0;
    while (stageState.empty()) {
        const int64_t t0 = GetTickCount();
        if (Observer) Observer->onFrameStart(t0);
        ゲーム処理(stageState, ゴールチェック);
        Attempt.notePlace(HeroX, HeroY, GetTickCount());
        ゲーム表示();
        if (Observer) Observer->onFrame();

        // Every frame lasts more than FramePeriod ms by the tick count; 0 means "until the tick moves".
        const int64_t waitStart = GetTickCountMicros();
        for (;;) {
            const int64_t now = GetTickCount();
            if (now - t0 > FramePeriod) break;
            DoEventsWait(t0 + FramePeriod + 1 - now);
        }
        // The overlay's field has eight digits: a wait of 100 s or more shows as 99999999.
        SpareLoops = static_cast<int32_t>(std::clamp<int64_t>(GetTickCountMicros() - waitStart, 0, 99'999'999));

        if (lastSample + 1000 < GetTickCount()) {
            lastSample = GetTickCount();
            FrameRate = frames;
            frames = 0;
        }
        frames += 1;
        if (stageState.empty()) OpenChoiceWhenDue(true);  // not once the goal is reached
    }
    Replaying = false;
    ゲーム表示();  // the frame that reached the goal stays on screen
}

}  // namespace hop4
