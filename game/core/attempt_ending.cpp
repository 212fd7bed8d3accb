// The caregiver's record of each attempt, written beside the play log when the attempt ends. A replay and a
// try-out from the map editor are not the player's, so they write no line, as they write no play-log line.
#include <ctime>
#include <iostream>

#include "care_record.h"
#include "game.h"

namespace hop4 {

void Game::BeginAttempt(const std::string& ステージ) {
    Attempt.begin(ステージ, std::time(nullptr), GetTickCount(), Held.holdsBegun());
}

void Game::EndAttempt(const std::string& ending) {
    if (!Attempt.running()) return;
    Attempt.end(ending, GetTickCount(), Held.holdsBegun(), StageCoins, SettingsInForce());
    if (TestPlay || Replay) return;
    const Outcome written = care_record::append(LogFolder, AttemptRecord::header(), Attempt.line());
    if (!written) std::cerr << "hop4: 記録に書けません: " << written.reason() << "\n";
}

std::string Game::SettingsInForce() const {
    const auto flag = [](vb::Flag f) { return f ? "True" : "False"; };
    return "移動速度=" + std::to_string(MoveSpeed) + " ジャンプ力=" + std::to_string(JumpPower) +
           " 動作レート=" + std::to_string(FramePeriod) + " リピート無視=" + flag(IgnoreRepeats) +
           " 長押しメニュー=" + std::to_string(HoldMenuMs) + " 放置メニュー=" + std::to_string(IdleMenuSeconds) +
           " 音楽音量=" + std::to_string(MusicVolume) + " 効果音量=" + std::to_string(EffectsVolume);
}

}  // namespace hop4
