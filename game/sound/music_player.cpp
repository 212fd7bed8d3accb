#include "music_player.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cstring>

namespace hop4 {

namespace {

// Loudness of the music under the effects (FluidSynth's own default is 0.2, quiet beside full-scale effects).
constexpr double kMusicGain = 0.5;
// Longest fade of a stopped or finished piece before the synthesizer is silenced outright.
constexpr int kFadeMilliseconds = 2000;
constexpr int kChannels = 16;

}  // namespace

MusicPlayer::MusicPlayer(SoundMixer& mixer, int rate, const std::string& soundFont,
                         std::unique_ptr<MidiOutputPort> port)
    : mixer_(mixer), rate_(rate), port_(std::move(port)) {
    settings_ = new_fluid_settings();
    if (!settings_) throw MusicError("cannot create synthesizer settings");
    fluid_settings_setnum(settings_, "synth.sample-rate", rate);
    fluid_settings_setnum(settings_, "synth.gain", kMusicGain);
    // Everything that touches the synthesizer already runs under the mixer's lock.
    fluid_settings_setint(settings_, "synth.threadsafe-api", 0);
    // A looping piece goes on with its instruments as they are, as one continuous piece would.
    fluid_settings_setint(settings_, "player.reset-synth", 0);
    if (port_) {
        // The synthesizer only keeps time for the player; it renders nothing worth effects.
        fluid_settings_setint(settings_, "synth.reverb.active", 0);
        fluid_settings_setint(settings_, "synth.chorus.active", 0);
    }
    synth_ = new_fluid_synth(settings_);
    if (!synth_) {
        delete_fluid_settings(settings_);
        throw MusicError("cannot create synthesizer");
    }
    if (!port_ && fluid_synth_sfload(synth_, soundFont.c_str(), 1) == FLUID_FAILED) {
        delete_fluid_synth(synth_);
        delete_fluid_settings(settings_);
        throw MusicError("cannot load sound font " + soundFont);
    }
    mixer_.setMusic(this);
}

MusicPlayer::~MusicPlayer() {
    {
        auto lock = mixer_.lock();
        dropPlayer();
        if (port_) releaseNotes();
    }
    mixer_.setMusic(nullptr);
    delete_fluid_synth(synth_);
    delete_fluid_settings(settings_);
}

void MusicPlayer::play(const MidiFile& file, bool loop) {
    auto lock = mixer_.lock();
    dropPlayer();
    // A new piece starts from the General MIDI defaults: no note of the last piece, default instruments.
    silenceAll();
    player_ = new_fluid_player(synth_);
    if (!player_) throw MusicError("cannot create MIDI player");
    fluid_player_set_loop(player_, loop ? -1 : 1);
    if (port_) fluid_player_set_playback_callback(player_, &MusicPlayer::routeToPort, this);
    if (fluid_player_add_mem(player_, file.bytes.data(), file.bytes.size()) != FLUID_OK ||
        fluid_player_play(player_) != FLUID_OK) {
        dropPlayer();
        throw MusicError("cannot start MIDI player");
    }
    loop_ = loop;
    state_ = State::Playing;
}

void MusicPlayer::stop() {
    auto lock = mixer_.lock();
    if (state_ == State::Idle) return;
    dropPlayer();
    releaseNotes();
    state_ = State::Fading;
    fadeFramesLeft_ = static_cast<long>(rate_) * kFadeMilliseconds / 1000;
}

bool MusicPlayer::sounding() const {
    auto lock = mixer_.lock();
    return state_ != State::Idle;
}

void MusicPlayer::render(int16_t* out, int frames) {
    if (state_ == State::Idle) {
        std::memset(out, 0, static_cast<std::size_t>(frames) * kAudioChannels * sizeof(int16_t));
        return;
    }
    fluid_synth_write_s16(synth_, frames, out, 0, 2, out, 1, 2);
    // With an external port the synthesizer only clocks the player; its dither noise stays out of the mix.
    if (port_) std::memset(out, 0, static_cast<std::size_t>(frames) * kAudioChannels * sizeof(int16_t));

    if (state_ == State::Playing && !loop_ && pieceEnded()) {
        // The piece has played its last event. The player would go on while any voice still sounds (a note
        // without its note-off rings for ever); here the notes are released and the piece ends.
        dropPlayer();
        releaseNotes();
        state_ = State::Fading;
        fadeFramesLeft_ = static_cast<long>(rate_) * kFadeMilliseconds / 1000;
    } else if (state_ == State::Fading) {
        fadeFramesLeft_ -= frames;
        if (fadeFramesLeft_ <= 0 || fluid_synth_get_active_voice_count(synth_) == 0) {
            silenceAll();
            state_ = State::Idle;
        }
    }
}

bool MusicPlayer::pieceEnded() const {
    if (!player_) return true;
    if (fluid_player_get_status(player_) == FLUID_PLAYER_DONE) return true;
    // Before the first block the player has not parsed the file yet and reports no length.
    const int total = fluid_player_get_total_ticks(player_);
    return total > 0 && fluid_player_get_current_tick(player_) >= total;
}

void MusicPlayer::dropPlayer() {
    if (!player_) return;
    // Only called with the mixer locked, so the player's timer is not running inside a render right now.
    fluid_player_stop(player_);
    delete_fluid_player(player_);
    player_ = nullptr;
}

void MusicPlayer::releaseNotes() {
    for (int channel = 0; channel < kChannels; ++channel) {
        // Pedals first, or held notes would go on sounding after their note-off.
        const uint8_t status = static_cast<uint8_t>(0xB0 | channel);
        const uint8_t messages[][3] = {{status, 64, 0}, {status, 66, 0}, {status, 123, 0}};
        for (const auto& m : messages) {
            if (port_) {
                if (!port_->send(m, 3)) portFailed_ = true;
            } else {
                fluid_synth_cc(synth_, channel, m[1], m[2]);
            }
        }
        if (!port_) fluid_synth_all_notes_off(synth_, channel);
    }
}

void MusicPlayer::silenceAll() {
    if (port_) {
        releaseNotes();
        for (int channel = 0; channel < kChannels; ++channel) {
            const uint8_t resetControllers[3] = {static_cast<uint8_t>(0xB0 | channel), 121, 0};
            if (!port_->send(resetControllers, 3)) portFailed_ = true;
        }
    } else {
        fluid_synth_system_reset(synth_);
    }
}

int MusicPlayer::routeToPort(void* self, fluid_midi_event_t* event) {
    auto* player = static_cast<MusicPlayer*>(self);
    const int type = fluid_midi_event_get_type(event);
    const int channel = fluid_midi_event_get_channel(event) & 0x0F;
    uint8_t bytes[3] = {static_cast<uint8_t>(type | channel), 0, 0};
    std::size_t count = 3;
    switch (type) {
        case 0x80:
        case 0x90:
        case 0xA0:
        case 0xB0:
            bytes[1] = static_cast<uint8_t>(fluid_midi_event_get_key(event) & 0x7F);
            bytes[2] = static_cast<uint8_t>(fluid_midi_event_get_value(event) & 0x7F);
            break;
        case 0xC0:
        case 0xD0:
            bytes[1] = static_cast<uint8_t>(fluid_midi_event_get_program(event) & 0x7F);
            count = 2;
            break;
        case 0xE0: {
            const int bend = fluid_midi_event_get_pitch(event);
            bytes[1] = static_cast<uint8_t>(bend & 0x7F);
            bytes[2] = static_cast<uint8_t>((bend >> 7) & 0x7F);
            break;
        }
        default:
            // System exclusive, text and the player's own meta events have no channel message to send.
            return FLUID_OK;
    }
    if (!player->port_->send(bytes, count)) {
        player->portFailed_ = true;
        return FLUID_FAILED;
    }
    return FLUID_OK;
}

}  // namespace hop4
