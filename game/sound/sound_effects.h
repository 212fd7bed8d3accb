// The game's six sound effects: WAV files in the data folder, loaded once onto the output as one voice each.
#pragma once
#include <array>
#include <string>

#include "audio_output.h"
#include "platform.h"

namespace hop4 {

// The effect files, relative to the program folder, in the order WsPlay numbers them:
// 0 jump, kick, spring, dash, glide; 1 coin; 2 speed or jump item; 3 start of play; 4 goal; 5 arrow, turn jump.
inline constexpr std::array<const char*, 6> kEffectFiles = {"data/se0.wav",   "data/se1.wav",   "data/se2.wav",
                                                            "data/sest1.wav", "data/seed1.wav", "data/se5.wav"};

// Loads the six files from `programFolder`, in table order, converted to the output's format, each as one voice
// of the output's mixer; returns the voice numbers (SeBuff). Throws SoundError naming the first file that is
// missing or unreadable.
std::array<int, 6> loadSoundEffects(Platform& platform, AudioOutput& output, const std::string& programFolder);

}  // namespace hop4
