// hop4's stage loading on any map file, then a few hundred frames of play on the loaded stage with the
// button pressed now and then: a map may be refused with a message, never crash or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "game.h"
#include "harness.h"

namespace {
constexpr int kFrames = 240;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string stage = (fuzz::scratch() / "data" / "stage").string();
    fuzz::writeFile("data/stage/map.txt", std::string_view(reinterpret_cast<const char*>(data), size));

    hop4::HeadlessPlatform platform;
    hop4::Game form(platform, fuzz::scratch().string(), (fuzz::scratch() / "hop4.ini").string());
    try {
        form.ステージ設定(stage, "stage", "");
        form.Motion = hop4::MotionState::Walk;
        form.PowerUp = hop4::PowerUpState::Normal;
        form.HeroDir = 1;
        std::string stageState;
        int32_t goal = 0;
        // Presses at varying gaps so that jumps, glides and dashes all happen.
        for (int frame = 1; frame <= kFrames && stageState.empty(); ++frame) {
            if (frame % 7 == 0 || frame % 11 == 0) form.KeyHit = vb::True;
            form.ゲーム処理(stageState, goal);
        }
    } catch (const hop4::GameError&) {
        // A map the game refuses with a message naming the file.
    } catch (const hop4::AllendSignal&) {
    }
    return 0;
}
