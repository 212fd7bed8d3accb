// The music module: one MIDI piece at a time, played once or repeating without end, on the game's audio output
// (port -1: the built-in synthesizer with a General MIDI sound font) or on an external MIDI port (n >= 0).
//
// Music fails quietly: the first failure of any music call (no sound font, no such port, a missing or damaged
// file, a port that stops taking events) switches music off for the rest of the run. MidiError then stays True,
// every later call returns at once, and nothing is shown; effects and play go on as before. Only MidiInit turns
// music on again. Set HOP4_MUSIC_DEBUG=1 to have the reason written to stderr.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "audio_output.h"
#include "midi_port.h"
#include "music_player.h"
#include "vbtext.h"

namespace hop4 {

// Sound fonts looked for when music plays on the built-in synthesizer, in order: the file named by the
// environment variable HOP4_SOUNDFONT when it is set, then Debian's General MIDI fonts (timgm6mb-soundfont
// first, then fluid-soundfont-gm, then whatever the default-GM alternative points at, MuseScore's font).
std::vector<std::string> defaultSoundFontSearch();

class MidiModule {
public:
    MidiModule();
    ~MidiModule();
    MidiModule(const MidiModule&) = delete;
    MidiModule& operator=(const MidiModule&) = delete;

    int32_t MidiPortNo = -1;  // -1: built-in synthesizer; n >= 0: the n-th external MIDI output port
    vb::Flag MidiError = vb::False;

    // Sets up music output on `DSound` with port MidiPortNo; MidiError = False first, True on failure.
    void MidiInit(AudioOutput& DSound);
    // Plays `file` once, replacing what plays.
    void MidiPlay(const std::string& file);
    // Plays `file` repeating without end, seamlessly from its start.
    void MidiLoop(const std::string& file);
    // Stops the piece last started.
    void MidiStop();
    // Closes music output down.
    void MidiClose();

    // Where to look for sound fonts and how ports are opened; tests replace them.
    std::vector<std::string> soundFontSearch;
    std::function<std::unique_ptr<MidiOutputPort>(int number, std::string& reason)> openPort;

    // Why music was switched off ("" while it works). Never shown to the player.
    const std::string& failure() const { return failure_; }
    // The engine while music is on (null when off or closed); for tests and measurements.
    MusicPlayer* player() { return player_.get(); }

private:
    void start(const std::string& file, bool loop);
    void fail(const std::string& reason);
    void release();

    AudioOutput* output_ = nullptr;
    int closeListener_ = -1;
    std::unique_ptr<MusicPlayer> player_;
    std::string failure_;
};

}  // namespace hop4
