// The whole game run on the headless harness with real sound: every piece of music in the order of the stage
// sequence and the effects at their moments, found in the recorded output by their pitch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "audio_output.h"
#include "game.h"
#include "game_folder.h"
#include "harness.h"
#include "sound_fixtures.h"
#include "temp_folder.h"

using namespace hop4;  // the sound code

namespace {

constexpr double kRate = kAudioRate;

// Power of one frequency in the left channel of [from, from + frames) (Goertzel).
double power(const std::vector<int16_t>& s, std::size_t from, std::size_t frames, double hz) {
    const double k = 2 * std::cos(2 * std::numbers::pi * hz / kRate);
    double a = 0, b = 0;
    for (std::size_t i = from; i < from + frames && i * 2 < s.size(); ++i) {
        const double next = s[i * 2] + k * a - b;
        b = a;
        a = next;
    }
    return a * a + b * b - k * a * b;
}

// A flute holding one note for `seconds`, then the end of the piece.
std::vector<uint8_t> flutePiece(int note, double seconds) {
    const uint32_t ticks = static_cast<uint32_t>(seconds * 192);  // 96 a quarter at 120 bpm
    std::vector<uint8_t> t = {0x00, 0xC0, 73, 0x00, 0x90, static_cast<uint8_t>(note), 110};
    const auto d = fixtures::varLen(ticks);
    t.insert(t.end(), d.begin(), d.end());
    t.insert(t.end(), {0x80, static_cast<uint8_t>(note), 0, 0x00, 0xFF, 0x2F, 0x00});
    return fixtures::midiBytes({t});
}

// 40 ms of a sine tone, 22050 Hz mono.
std::vector<uint8_t> toneWav(double hz) {
    std::vector<int> samples(882);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int>(9000 * std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / 22050));
    return fixtures::wavBytes(22050, 1, 16, samples);
}

// The pieces' notes, chosen so that no one is a harmonic of another.
struct Piece {
    const char* file;
    int note;
    double hz;
};
const Piece kPieces[] = {{"data/オープニング.mid", 72, 523.25},
                         {"data/ステージオープニング.mid", 74, 587.33},
                         {"stage", 77, 698.46},
                         {"data/ステージエンディング.mid", 79, 783.99},
                         {"data/エンディング.mid", 82, 932.33}};
double effectHz(int n) { return 2500.0 + 400.0 * n; }

struct Moment {
    std::string what;  // "music <note>" or "effect <n>"
    std::size_t frame;
    double hz;
};

struct Listener : hop4::SequenceObserver {
    hop4::HeadlessPlatform& platform;
    std::vector<Moment> moments;
    std::vector<std::size_t> stops;
    std::map<std::string, double> musicHz;
    explicit Listener(hop4::HeadlessPlatform& p) : platform(p) {}

    // The frame of the output the sound has reached: the platform renders as its clock moves.
    std::size_t frame() const { return platform.audioDevice() ? platform.audioDevice()->recorded().size() / 2 : 0; }

    void onStep(std::string_view step, std::string_view detail) override {
        const std::size_t at = frame();
        if (step == "MidiPlay" || step == "MidiLoop")
            moments.push_back({"music " + std::string(detail), at, musicHz[std::string(detail)]});
        if (step == "MidiStop") stops.push_back(at);
        if (step == "WsPlay")
            moments.push_back({"effect " + std::string(detail), at, effectHz(std::stoi(std::string(detail)))});
    }
};

TEST(SoundSequence, TheFullRunPlaysEveryPieceInOrderAndTheEffectsAtTheirMoments) {
    TempFolder dir;
    hop4::HeadlessPlatform platform;
    platform.setRenderAudio(true);
    platform.setRecordAudio(true);
    hop4::Game form{platform, dir.path(), dir.file("hop4.ini")};
    Listener listener(platform);
    gamefolder::MakeProgramFolder(dir.path());
    for (int n = 0; n < 6; ++n) {
        const char* names[] = {"se0", "se1", "se2", "sest1", "seed1", "se5"};
        fixtures::writeFile(dir.dir() / "data" / (std::string(names[n]) + ".wav"), toneWav(effectHz(n)));
    }
    for (const Piece& piece : kPieces) {
        if (std::string(piece.file) == "stage") continue;
        fixtures::writeFile(dir.dir() / piece.file, flutePiece(piece.note, 30));
        listener.musicHz[dir.path() + "/" + piece.file] = piece.hz;
    }
    for (std::string_view stage : hop4::StageList) {
        gamefolder::MakeStage(dir.path(), std::string(stage), maptext::Stage::GoalAtStart());
        const std::string music = dir.path() + "/data/" + std::string(stage) + "/曲.MID";
        fixtures::writeFile(music, flutePiece(kPieces[2].note, 1.0));
        listener.musicHz[music] = kPieces[2].hz;
    }
    form.Observer = &listener;
    // A press every 400 ms moves every screen on, slowly enough that each piece is heard for a while.
    platform.clickEvery(hop4::HeadlessPlatform::StartTick + 1000, 400);
    platform.setDeadline(hop4::HeadlessPlatform::StartTick + 3'600'000);
    try {
        form.Form_Load("");
    } catch (const hop4::AllendSignal&) {
    }
    ASSERT_NE(platform.audioDevice(), nullptr);
    const auto& out = platform.audioDevice()->recorded();

    // Title, then per stage intro, play, result, then the ending: 1 + 5 * 3 + 1 pieces, in that order.
    std::vector<double> order;
    for (const Moment& m : listener.moments) {
        if (m.what.rfind("music", 0) == 0) order.push_back(m.hz);
    }
    std::vector<double> expected = {kPieces[0].hz};
    for (int stage = 0; stage < 5; ++stage)
        expected.insert(expected.end(), {kPieces[1].hz, kPieces[2].hz, kPieces[3].hz});
    expected.push_back(kPieces[4].hz);
    EXPECT_EQ(order, expected);

    int musicHeard = 0, effectsHeard = 0;
    for (const Moment& m : listener.moments) {
        std::size_t end = out.size() / 2;
        for (std::size_t stop : listener.stops) {
            if (stop > m.frame) {
                end = std::min(end, stop);
                break;
            }
        }
        if (m.what.rfind("music", 0) == 0) {
            // Its own note sounds a tenth of a second in, stronger than every other piece's note.
            const std::size_t from = m.frame + static_cast<std::size_t>(0.1 * kRate),
                              frames = static_cast<std::size_t>(0.1 * kRate);
            if (from + frames > end) continue;  // too short a phase to judge (play that ends at once)
            // (The last piece's reverb still rings for a moment: other notes are weaker, not absent.)
            const double own = power(out, from, frames, m.hz);
            for (const Piece& other : kPieces) {
                if (other.hz == m.hz) continue;
                EXPECT_GT(own, 10 * power(out, from, frames, other.hz))
                    << m.what << " at " << m.frame << " against " << other.hz;
            }
            ++musicHeard;
        } else {
            // The effect's own tone rises well above what sounded at its pitch just before, and above every
            // other effect's tone.
            const std::size_t frames = static_cast<std::size_t>(0.03 * kRate);
            const double during = power(out, m.frame, frames, m.hz);
            const double before = m.frame >= frames ? power(out, m.frame - frames, frames, m.hz) : 0;
            EXPECT_GT(during, 20 * before) << m.what << " at " << m.frame;
            for (int other = 0; other < 6; ++other) {
                // Effects that start in the same frame (here the start and the goal of a stage) sound together.
                const bool together =
                    std::any_of(listener.moments.begin(), listener.moments.end(),
                                [&](const Moment& o) { return o.frame == m.frame && o.hz == effectHz(other); });
                if (together) continue;
                EXPECT_GT(during, 10 * power(out, m.frame, frames, effectHz(other)))
                    << m.what << " at " << m.frame << " against " << other;
            }
            ++effectsHeard;
        }
    }
    // Every stage's start and goal sounds; every piece but the stage music, whose play ends at once here.
    EXPECT_EQ(effectsHeard, 5 * 2);
    EXPECT_EQ(musicHeard, 1 + 5 * 2 + 1);
}

}  // namespace
