#include "midi.h"

#include <fluidsynth.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace hop4 {

namespace {

// FluidSynth reports problems on stderr; music failures stay silent here (the module keeps the reason).
void silenceFluidSynthLog() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
            fluid_set_log_function(level, nullptr, nullptr);
    });
}

}  // namespace

std::vector<std::string> defaultSoundFontSearch() {
    std::vector<std::string> paths;
    if (const char* chosen = std::getenv("HOP4_SOUNDFONT"); chosen && *chosen) paths.emplace_back(chosen);
    for (const char* path : {"/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/sounds/sf2/FluidR3_GM.sf2",
                             "/usr/share/sounds/sf2/default-GM.sf2", "/usr/share/sounds/sf3/default-GM.sf3",
                             "/usr/share/sounds/sf3/MuseScore_General.sf3", "/usr/share/soundfonts/default.sf2",
                             "/usr/share/soundfonts/FluidR3_GM.sf2"})
        paths.emplace_back(path);
    return paths;
}

MidiModule::MidiModule() : soundFontSearch(defaultSoundFontSearch()), openPort(&openMidiOutputPort) {}

MidiModule::~MidiModule() { release(); }

void MidiModule::MidiInit(AudioOutput& DSound) {
    MidiError = vb::False;
    failure_.clear();
    release();
    silenceFluidSynthLog();

    if (MidiPortNo >= 0) {
        std::string reason;
        std::unique_ptr<MidiOutputPort> port = openPort(MidiPortNo, reason);
        if (!port) return fail(reason.empty() ? "no MIDI output port " + std::to_string(MidiPortNo) : reason);
        try {
            player_ = std::make_unique<MusicPlayer>(DSound.mixer(), DSound.rate(), std::string(), std::move(port));
        } catch (const MusicError& e) {
            return fail(e.what());
        }
    } else {
        // The first sound font that loads; a file that is there but is no sound font passes the turn on.
        std::string reason = "no General MIDI sound font found";
        for (const std::string& soundFont : soundFontSearch) {
            if (soundFont.empty() || access(soundFont.c_str(), R_OK) != 0) continue;
            try {
                player_ = std::make_unique<MusicPlayer>(DSound.mixer(), DSound.rate(), soundFont, nullptr);
                break;
            } catch (const MusicError& e) {
                reason = e.what();
            }
        }
        if (!player_) return fail(reason);
    }
    output_ = &DSound;
    // The output may close before music does (the game ends without MidiClose): music goes with it.
    closeListener_ = DSound.addCloseListener([this] {
        output_ = nullptr;
        closeListener_ = -1;
        player_.reset();
    });
}

void MidiModule::MidiPlay(const std::string& file) { start(file, false); }

void MidiModule::MidiLoop(const std::string& file) { start(file, true); }

void MidiModule::start(const std::string& file, bool loop) {
    if (MidiError) return;
    if (!player_) return fail("music output is not open");
    if (player_->portFailed()) return fail("the MIDI port stopped taking events");
    MidiFile midi;
    std::string reason;
    if (!readMidiFile(file, midi, reason)) return fail(reason);
    // A repeating piece of no length would start again for ever within one audio block.
    if (loop && midi.lengthTicks <= 0) return fail("a piece of no length cannot repeat: " + file);
    try {
        player_->play(midi, loop);
    } catch (const MusicError& e) {
        fail(e.what());
    }
}

void MidiModule::MidiStop() {
    if (MidiError) return;
    if (!player_) return fail("music output is not open");
    if (player_->portFailed()) return fail("the MIDI port stopped taking events");
    player_->stop();
}

void MidiModule::MidiClose() {
    if (MidiError) return;
    release();
}

void MidiModule::fail(const std::string& reason) {
    MidiError = vb::True;
    failure_ = reason;
    if (const char* debug = std::getenv("HOP4_MUSIC_DEBUG"); debug && *debug && *debug != '0')
        std::fprintf(stderr, "hop4: music switched off: %s\n", reason.c_str());
    release();
}

void MidiModule::release() {
    player_.reset();
    if (output_ && closeListener_ >= 0) output_->removeCloseListener(closeListener_);
    output_ = nullptr;
    closeListener_ = -1;
}

}  // namespace hop4
