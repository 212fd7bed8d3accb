// The game window's sound: the one audio output (DSound) with the six effects (SeBuff) on it, and the music
// module on the same output.
#include <array>
#include <memory>
#include <string>

#include "audio_output.h"
#include "game.h"
#include "midi.h"
#include "sound_effects.h"

namespace hop4 {

struct SoundParts {
    std::unique_ptr<AudioOutput> DSound;
    std::array<int, 6> SeBuff{-1, -1, -1, -1, -1, -1};
    MidiModule midi;  // declared after DSound, so music is released before the output closes
};

void SoundPartsDeleter::operator()(SoundParts* parts) const { delete parts; }

void Game::サウンド初期設定() {
    Sound.reset();
    std::unique_ptr<SoundParts, SoundPartsDeleter> parts(new SoundParts);
    try {
        parts->DSound = std::make_unique<AudioOutput>(platform.openAudioDevice());
        parts->SeBuff = loadSoundEffects(platform, *parts->DSound, AppPath);
        parts->DSound->mixer().setVolumes(MusicVolume, EffectsVolume);
    } catch (const SoundError& e) {
        throw GameError(e.what());
    }
    Sound = std::move(parts);
}

void Game::WsPlay(int32_t NextBuff) {
    notify("WsPlay", std::to_string(NextBuff));  // also without sound, so traces and tests see every effect
    if (!Sound || NextBuff < 0 || NextBuff >= static_cast<int32_t>(Sound->SeBuff.size())) return;
    Sound->DSound->mixer().restart(Sound->SeBuff[static_cast<std::size_t>(NextBuff)]);
}

void Game::MidiInit() {
    if (!Sound) return;  // no output, no music: every later music call finds nothing to do
    if (MusicVolume <= 0) {
        // Music turned right down is switched off as a failed start would be, so no synthesizer is loaded and
        // no MIDI port is played to; the effects go on.
        Sound->midi.MidiError = vb::True;
        return;
    }
    Sound->midi.MidiPortNo = MidiPortNo;
    Sound->midi.MidiInit(*Sound->DSound);
}

void Game::MidiPlay(const std::string& path) {
    if (Sound) Sound->midi.MidiPlay(path);
}

void Game::MidiLoop(const std::string& path) {
    if (Sound) Sound->midi.MidiLoop(path);
}

void Game::MidiStop() {
    if (Sound) Sound->midi.MidiStop();
}

void Game::MidiClose() {
    if (Sound) Sound->midi.MidiClose();
}

}  // namespace hop4
