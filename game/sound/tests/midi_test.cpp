// The music module on a real FluidSynth with the General MIDI sound font, rendering into a manual output so
// time is exact: the file check, pieces played once and repeating, the quiet failure rule, external ports.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "audio_output.h"
#include "midi.h"
#include "midi_file.h"
#include "sound_fixtures.h"
#include "temp_folder.h"

using namespace hop4;  // the sound code

namespace {

using fixtures::midiBytes;
using fixtures::organNoteTrack;
using fixtures::peak;

constexpr int kRate = kAudioRate;
constexpr std::size_t at(double seconds) { return static_cast<std::size_t>(seconds * kRate); }

// ---- the file check ----

struct FileCase {
    const char* name;
    std::vector<uint8_t> bytes;
    bool accepted;
};

std::vector<uint8_t> withTrackLength(std::vector<uint8_t> bytes, uint32_t length)
{
    bytes[18] = static_cast<uint8_t>(length >> 24);
    bytes[19] = static_cast<uint8_t>(length >> 16);
    bytes[20] = static_cast<uint8_t>(length >> 8);
    bytes[21] = static_cast<uint8_t>(length);
    return bytes;
}

TEST(MidiFileCheck, AcceptsWhatThePlayerTakesAndRefusesTheRest)
{
    const auto good = midiBytes({organNoteTrack(96, 192)});
    auto smpte = good;
    smpte[12] = 0xE7;   // 25 frames per second time code
    auto format3 = good;
    format3[9] = 3;
    auto withForeignChunk = midiBytes({organNoteTrack(96, 192), organNoteTrack(48, 96)});
    const std::vector<uint8_t> foreign = {'X', 'x', 'x', 'x', 0, 0, 0, 2, 1, 2};
    withForeignChunk.insert(withForeignChunk.begin() + 14, foreign.begin(), foreign.end());

    const std::vector<FileCase> cases = {
        {"format 0", good, true},
        {"format 1 with an unknown chunk", withForeignChunk, true},
        {"running status", midiBytes({{0, 0x90, 60, 100, 10, 62, 100, 10, 0x80, 60, 0, 0, 62, 0, 0, 0xFF, 0x2F, 0}}), true},
        {"text", {'M', 'T', 'h', 'x', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96}, false},
        {"header only", std::vector<uint8_t>(good.begin(), good.begin() + 14), false},
        {"track runs past the end", withTrackLength(good, 400), false},
        {"track without its end event", midiBytes({{0, 0x90, 60, 100, 10, 0x80, 60, 0}}), false},
        {"running status after a meta event", midiBytes({{0, 0xFF, 0x01, 1, 'a', 0, 60, 100, 0, 0xFF, 0x2F, 0}}), false},
        {"end event with a length", midiBytes({{0, 0xFF, 0x2F, 1, 0}}), false},
        {"tempo event of a wrong length", midiBytes({{0, 0xFF, 0x51, 2, 1, 2, 0, 0xFF, 0x2F, 0}}), false},
        {"system common byte", midiBytes({{0, 0xF2, 1, 2, 0, 0xFF, 0x2F, 0}}), false},
        {"delta time of five bytes", midiBytes({{0x81, 0x81, 0x81, 0x81, 0x01, 0xFF, 0x2F, 0}}), false},
        {"time code timing", smpte, false},
        {"format 3", format3, false},
        {"no tracks", midiBytes({}), false},
    };
    for (const FileCase& c : cases) {
        long ticks = -1;
        std::string reason;
        EXPECT_EQ(checkMidiBytes(c.bytes, ticks, reason), c.accepted) << c.name << ": " << reason;
        if (c.accepted) {
            EXPECT_TRUE(reason.empty()) << c.name;
        }
    }
    long ticks = 0;
    std::string reason;
    ASSERT_TRUE(checkMidiBytes(withForeignChunk, ticks, reason));
    EXPECT_EQ(ticks, 192);   // the longest track, end event included
}

TEST(MidiFileCheck, ReadsOnlyRegularReadableFiles)
{
    TempFolder dir;
    fixtures::writeFile(dir.file("a.mid"), midiBytes({organNoteTrack(96, 192)}));
    std::filesystem::create_directory(dir.dir() / "folder.mid");
    ASSERT_EQ(::mkfifo(dir.file("pipe.mid").c_str(), 0600), 0);  // read without a writer, it would wait for ever
    fixtures::writeFile(dir.file("huge.mid"), midiBytes({organNoteTrack(96, 192)}));
    std::filesystem::resize_file(dir.file("huge.mid"), 16u * 1024 * 1024 + 1);
    MidiFile file;
    std::string reason;
    EXPECT_TRUE(readMidiFile(dir.file("a.mid"), file, reason)) << reason;
    EXPECT_EQ(file.lengthTicks, 192);
    for (const std::string& path : {dir.file("none.mid"), dir.file("folder.mid"), dir.path() + "/", std::string(),
                                    dir.file("pipe.mid"), dir.file("huge.mid")}) {
        EXPECT_FALSE(readMidiFile(path, file, reason)) << path;
        EXPECT_FALSE(reason.empty());
    }
}

// ---- music on the built-in synthesizer ----

// One game output on a manual device that records, with the music module and one effect on it.
struct Rig {
    ManualAudioDevice* device;
    std::unique_ptr<AudioOutput> output;
    MidiModule midi;
    int effect = -1;
    TempFolder dir;

    Rig()
    {
        auto manual = std::make_unique<ManualAudioDevice>(true);
        device = manual.get();
        output = std::make_unique<AudioOutput>(std::move(manual));
        // The effect: a tenth of a second at a constant level, easy to find in the mix.
        effect = output->mixer().addEffect(std::vector<int16_t>(at(0.1) * 2, 12000));
    }
    std::string file(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        fixtures::writeFile(dir.file(name), bytes);
        return dir.file(name);
    }
    void run(double seconds) { device->advance(static_cast<int>(at(seconds))); }
    const std::vector<int16_t>& out() const { return device->recorded(); }
    // The effect restarted now sounds in the next tenth of a second, at its level above whatever else sounds.
    bool effectSounds()
    {
        const std::size_t from = out().size() / 2;
        output->mixer().restart(effect);
        run(0.1);
        return peak(out(), from, from + at(0.05)) >= 12000;
    }
};

constexpr int kAudible = 300;   // well above the synthesizer's dither and reverb floor

TEST(Music, APiecePlayedOnceSoundsThenEnds)
{
    Rig rig;
    rig.midi.MidiInit(*rig.output);
    ASSERT_FALSE(rig.midi.MidiError) << rig.midi.failure();
    // Half a second of organ, then half a second of rest before the end of the piece.
    rig.midi.MidiPlay(rig.file("once.mid", midiBytes({organNoteTrack(96, 192)})));
    rig.run(3.0);
    EXPECT_GT(peak(rig.out(), at(0.05), at(0.45)), kAudible);
    EXPECT_EQ(peak(rig.out(), at(2.0), at(3.0)), 0);
    EXPECT_FALSE(rig.midi.player()->sounding());
    EXPECT_FALSE(rig.midi.MidiError);
}

TEST(Music, APieceWhoseLastNoteIsNeverReleasedStillEnds)
{
    Rig rig;
    rig.midi.MidiInit(*rig.output);
    // The organ note has no note-off: the player alone would keep the piece going while it rings.
    rig.midi.MidiPlay(rig.file("held.mid", midiBytes({organNoteTrack(0, 96, false)})));
    rig.run(4.0);
    EXPECT_GT(peak(rig.out(), at(0.1), at(0.4)), kAudible);
    EXPECT_EQ(peak(rig.out(), at(3.0), at(4.0)), 0);
    EXPECT_FALSE(rig.midi.player()->sounding());
}

TEST(Music, ALoopedPieceStartsAgainWithoutEnd)
{
    Rig rig;
    rig.midi.MidiInit(*rig.output);
    // A quarter second of organ at the start of a one-second piece.
    rig.midi.MidiLoop(rig.file("loop.mid", midiBytes({organNoteTrack(48, 192)})));
    rig.run(3.5);
    for (double start : {0.0, 1.0, 2.0, 3.0}) {
        EXPECT_GT(peak(rig.out(), at(start + 0.05), at(start + 0.2)), kAudible) << "pass at " << start;
        if (start < 3.0) {
            EXPECT_LT(peak(rig.out(), at(start + 0.7), at(start + 0.95)), kAudible) << "rest after " << start;
        }
    }
    EXPECT_TRUE(rig.midi.player()->sounding());
}

TEST(Music, ALoopStartsAgainWithoutAGap)
{
    Rig rig;
    rig.midi.MidiInit(*rig.output);
    // One organ note held through the whole one-second piece: across the loop point it must not drop out.
    rig.midi.MidiLoop(rig.file("held.mid", midiBytes({organNoteTrack(0, 192, false)})));
    rig.run(2.5);
    for (double t = 0.2; t < 2.4; t += 0.005) {
        ASSERT_GT(peak(rig.out(), at(t), at(t + 0.005)), kAudible) << "silent at " << t << " s";
    }
}

TEST(Music, StopSilencesThePieceAndANewOneStartsAfterIt)
{
    Rig rig;
    rig.midi.MidiInit(*rig.output);
    const std::string loop = rig.file("loop.mid", midiBytes({organNoteTrack(0, 192, false)}));
    rig.midi.MidiLoop(loop);
    rig.run(0.5);
    rig.midi.MidiStop();
    rig.run(2.5);
    EXPECT_GT(peak(rig.out(), at(0.1), at(0.5)), kAudible);
    EXPECT_EQ(peak(rig.out(), at(2.5), at(3.0)), 0);
    rig.midi.MidiPlay(rig.file("once.mid", midiBytes({organNoteTrack(96, 192)})));
    rig.run(0.5);
    EXPECT_GT(peak(rig.out(), at(3.1), at(3.4)), kAudible);
    EXPECT_FALSE(rig.midi.MidiError);
}

// ---- the failure rule ----

TEST(MusicFailure, AMissingFileSwitchesMusicOffForTheRunButEffectsPlay)
{
    Rig rig;
    rig.midi.MidiInit(*rig.output);
    const std::string good = rig.file("good.mid", midiBytes({organNoteTrack(96, 192)}));
    rig.midi.MidiPlay(rig.dir.file("missing.mid"));
    EXPECT_TRUE(rig.midi.MidiError);
    EXPECT_NE(rig.midi.failure().find("missing.mid"), std::string::npos);
    EXPECT_EQ(rig.midi.player(), nullptr);
    // MidiStop right after the failed play, and every later call, does nothing.
    rig.midi.MidiStop();
    rig.midi.MidiLoop(good);
    rig.midi.MidiPlay(good);
    rig.run(0.5);
    rig.midi.MidiStop();
    rig.midi.MidiClose();
    EXPECT_TRUE(rig.midi.MidiError);
    EXPECT_EQ(peak(rig.out(), 0, rig.out().size() / 2), 0);
    EXPECT_TRUE(rig.effectSounds());
    // Only MidiInit turns music on again.
    rig.midi.MidiInit(*rig.output);
    EXPECT_FALSE(rig.midi.MidiError);
    rig.midi.MidiPlay(good);
    const std::size_t from = rig.out().size() / 2;
    rig.run(0.4);
    EXPECT_GT(peak(rig.out(), from + at(0.05), from + at(0.4)), kAudible);
}

TEST(MusicFailure, DamagedOrEmptyFilesNeverReachThePlayer)
{
    // A damaged looping file would make the player retry it for ever inside the audio callback; a repeating
    // piece of no length would restart for ever there. Both are refused before the player sees them.
    const std::vector<std::pair<const char*, std::vector<uint8_t>>> files = {
        {"damaged.mid", withTrackLength(midiBytes({organNoteTrack(96, 192)}), 400)},
        {"nolength.mid", midiBytes({{0x00, 0xFF, 0x2F, 0x00}})},
        {"folder/", {}},
    };
    for (const auto& [name, bytes] : files) {
        Rig rig;
        rig.midi.MidiInit(*rig.output);
        const std::string path = std::string(name) == "folder/" ? rig.dir.path() + "/" : rig.file(name, bytes);
        rig.midi.MidiLoop(path);
        EXPECT_TRUE(rig.midi.MidiError) << name;
        rig.run(0.2);
        EXPECT_TRUE(rig.effectSounds()) << name;
    }
}

TEST(Music, ASoundFontThatDoesNotLoadPassesTheTurnToTheNext)
{
    Rig rig;
    const std::string notAFont = rig.file("notafont.sf2", {'R', 'I', 'F', 'F', 0, 0, 0, 0});
    rig.midi.soundFontSearch = {rig.dir.file("none.sf2"), notAFont};
    for (const std::string& standard : defaultSoundFontSearch()) rig.midi.soundFontSearch.push_back(standard);
    rig.midi.MidiInit(*rig.output);
    ASSERT_FALSE(rig.midi.MidiError) << rig.midi.failure();
    rig.midi.MidiPlay(rig.file("once.mid", midiBytes({organNoteTrack(96, 192)})));
    rig.run(0.4);
    EXPECT_GT(peak(rig.out(), at(0.05), at(0.4)), kAudible);
}

TEST(MusicFailure, NoSoundFontSwitchesMusicOff)
{
    Rig rig;
    rig.midi.soundFontSearch = {rig.dir.file("none.sf2"), "", rig.file("notafont.sf2", {'x'})};
    rig.midi.MidiInit(*rig.output);
    EXPECT_TRUE(rig.midi.MidiError);
    rig.midi.MidiPlay(rig.file("good.mid", midiBytes({organNoteTrack(96, 192)})));
    rig.midi.MidiStop();
    rig.midi.MidiClose();
    EXPECT_TRUE(rig.midi.MidiError);
    EXPECT_TRUE(rig.effectSounds());
}

TEST(MusicFailure, APortThatDoesNotExistSwitchesMusicOff)
{
    Rig rig;
    // The real sequencer: on a machine without one, or with fewer ports, port 250 does not exist.
    rig.midi.MidiPortNo = 250;
    rig.midi.MidiInit(*rig.output);
    EXPECT_TRUE(rig.midi.MidiError);
    EXPECT_FALSE(rig.midi.failure().empty());
    rig.midi.MidiLoop(rig.file("good.mid", midiBytes({organNoteTrack(96, 192)})));
    EXPECT_EQ(rig.midi.player(), nullptr);
    EXPECT_TRUE(rig.effectSounds());
}

TEST(MusicFailure, TheOutputMayCloseBeforeMusicIsClosed)
{
    Rig rig;
    rig.midi.MidiInit(*rig.output);
    rig.midi.MidiLoop(rig.file("loop.mid", midiBytes({organNoteTrack(48, 192)})));
    rig.run(0.2);
    rig.output.reset();   // the game ends without MidiClose
    EXPECT_EQ(rig.midi.player(), nullptr);
    rig.midi.MidiStop();  // finds no output: music is off, nothing breaks
    EXPECT_TRUE(rig.midi.MidiError);
}

// ---- external ports ----

class RecordingPort : public MidiOutputPort {
public:
    explicit RecordingPort(std::vector<std::vector<uint8_t>>& log, bool& broken) : log_(log), broken_(broken) {}
    bool send(const uint8_t* bytes, std::size_t count) override
    {
        if (broken_) return false;
        log_.emplace_back(bytes, bytes + count);
        return true;
    }

private:
    std::vector<std::vector<uint8_t>>& log_;
    bool& broken_;
};

bool contains(const std::vector<std::vector<uint8_t>>& log, const std::vector<uint8_t>& message)
{
    return std::find(log.begin(), log.end(), message) != log.end();
}

TEST(MusicPort, ThePlayersEventsGoToThePortAndNothingSoundsInTheMix)
{
    Rig rig;
    std::vector<std::vector<uint8_t>> log;
    bool broken = false;
    int asked = -1;
    rig.midi.soundFontSearch = {};   // a port needs no sound font
    rig.midi.openPort = [&](int number, std::string&) {
        asked = number;
        return std::unique_ptr<MidiOutputPort>(new RecordingPort(log, broken));
    };
    rig.midi.MidiPortNo = 2;
    rig.midi.MidiInit(*rig.output);
    ASSERT_FALSE(rig.midi.MidiError) << rig.midi.failure();
    EXPECT_EQ(asked, 2);
    rig.midi.MidiPlay(rig.file("once.mid", midiBytes({organNoteTrack(96, 192)})));
    rig.run(0.4);
    EXPECT_TRUE(contains(log, {0xC0, 19}));
    EXPECT_TRUE(contains(log, {0x90, 60, 100}));
    EXPECT_FALSE(contains(log, {0x80, 60, 0}));
    rig.run(1.0);
    EXPECT_TRUE(contains(log, {0x80, 60, 0}));
    EXPECT_TRUE(contains(log, {0xBF, 123, 0}));   // the end of the piece releases every channel
    EXPECT_EQ(peak(rig.out(), 0, rig.out().size() / 2), 0);

    // A port that stops taking events switches music off at the next music call.
    broken = true;
    rig.midi.MidiLoop(rig.file("loop.mid", midiBytes({organNoteTrack(48, 192)})));
    rig.run(0.2);
    EXPECT_FALSE(rig.midi.MidiError);
    rig.midi.MidiStop();
    EXPECT_TRUE(rig.midi.MidiError);
    EXPECT_TRUE(rig.effectSounds());
}

}  // namespace
