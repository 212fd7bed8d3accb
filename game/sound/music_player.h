// The music engine: FluidSynth's MIDI file player, clocked by the game's audio output. With no external port the
// built-in synthesizer renders the notes into the mix; with a port, a playback callback routes the player's
// events to it and the synthesizer only keeps time.
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "midi_file.h"
#include "midi_port.h"
#include "sound_mixer.h"

// FluidSynth's handles, declared as its header does, so this header needs no FluidSynth.
typedef struct _fluid_hashtable_t fluid_settings_t;
typedef struct _fluid_synth_t fluid_synth_t;
typedef struct _fluid_player_t fluid_player_t;
typedef struct _fluid_midi_event_t fluid_midi_event_t;

namespace hop4 {

class MusicError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class MusicPlayer : public MusicSource {
public:
    // Builds the synthesizer at `rate` and attaches it to `mixer`. Without `port` the sound font `soundFont` is
    // loaded (MusicError when it cannot be); with a port no sound font is needed.
    MusicPlayer(SoundMixer& mixer, int rate, const std::string& soundFont, std::unique_ptr<MidiOutputPort> port);
    ~MusicPlayer() override;
    MusicPlayer(const MusicPlayer&) = delete;
    MusicPlayer& operator=(const MusicPlayer&) = delete;

    // Replaces whatever plays with `file`, from its start: once, or repeating without end (at the end of the
    // last track the piece starts again in the same audio block, with instruments and controllers as they are).
    void play(const MidiFile& file, bool loop);
    // Stops the piece: its notes are released and fade out.
    void stop();

    // A piece plays or its last notes still ring (false once a piece played once has ended and faded).
    bool sounding() const;
    // The external port refused an event on the audio thread; the caller switches music off.
    bool portFailed() const { return portFailed_.load(); }

    void render(int16_t* out, int frames) override;

private:
    enum class State { Idle, Playing, Fading };

    static int routeToPort(void* self, fluid_midi_event_t* event);
    void dropPlayer();
    void releaseNotes();
    void silenceAll();
    bool pieceEnded() const;

    SoundMixer& mixer_;
    int rate_;
    std::unique_ptr<MidiOutputPort> port_;
    fluid_settings_t* settings_ = nullptr;
    fluid_synth_t* synth_ = nullptr;
    fluid_player_t* player_ = nullptr;
    State state_ = State::Idle;  // changed under the mixer's lock
    bool loop_ = false;
    long fadeFramesLeft_ = 0;
    std::atomic<bool> portFailed_{false};
};

}  // namespace hop4
