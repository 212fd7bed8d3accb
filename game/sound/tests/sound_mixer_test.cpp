// The mix of effect voices and music, the manual device, and effect files converted to the output format.
#include <gtest/gtest.h>

#include <algorithm>

#include "audio_output.h"
#include "sound_effects.h"
#include "sound_fixtures.h"
#include "sound_mixer.h"
#include "sound_wav.h"
#include "temp_folder.h"
#include "harness.h"

using namespace hop4;  // the sound code

namespace {

HeadlessPlatform headless;  // decodes the files as the game does

std::vector<int16_t> render(SoundMixer& mixer, int frames)
{
    std::vector<int16_t> out(static_cast<std::size_t>(frames) * 2, -1);
    mixer.render(out.data(), frames);
    return out;
}

TEST(SoundMixer, RestartCutsOnlyItsOwnVoiceAndVoicesOverlap)
{
    SoundMixer mixer;
    const int jump = mixer.addEffect(fixtures::ramp(1000, true));
    const int coin = mixer.addEffect(fixtures::ramp(1000, false));
    mixer.restart(jump);
    auto a = render(mixer, 100);        // jump frames 1..100
    mixer.restart(coin);
    auto b = render(mixer, 50);         // jump 101..150 with coin 1..50
    mixer.restart(jump);                // the jump starts again; the coin goes on
    auto c = render(mixer, 50);         // jump 1..50 with coin 51..100

    EXPECT_EQ(a[0], 1);
    EXPECT_EQ(a[99 * 2], 100);
    EXPECT_EQ(a[99 * 2 + 1], 0);
    EXPECT_EQ(b[0], 101);
    EXPECT_EQ(b[1], 1);
    EXPECT_EQ(c[0], 1);
    EXPECT_EQ(c[1], 51);
    EXPECT_EQ(c[49 * 2], 50);
    EXPECT_EQ(c[49 * 2 + 1], 100);
    EXPECT_EQ(mixer.position(jump), 50);
    EXPECT_EQ(mixer.position(coin), 100);
}

TEST(SoundMixer, VoiceFallsSilentAtItsEndAndLoudSumsClip)
{
    SoundMixer mixer;
    const int loud1 = mixer.addEffect(std::vector<int16_t>(20, 30000));
    const int loud2 = mixer.addEffect(std::vector<int16_t>(20, 30000));
    const int low1 = mixer.addEffect(std::vector<int16_t>(20, -30000));
    const int low2 = mixer.addEffect(std::vector<int16_t>(20, -30000));
    mixer.restart(loud1);
    mixer.restart(loud2);
    auto high = render(mixer, 12);   // 10 frames of effect, then silence
    EXPECT_EQ(high[0], 32767);
    EXPECT_EQ(high[9 * 2 + 1], 32767);
    EXPECT_EQ(high[10 * 2], 0);
    EXPECT_EQ(mixer.position(loud1), -1);
    mixer.restart(low1);
    mixer.restart(low2);
    EXPECT_EQ(render(mixer, 1)[0], -32768);
    mixer.restart(99);   // no such voice: nothing happens
    mixer.restart(-1);
}

class ConstantMusic : public MusicSource {
public:
    void render(int16_t* out, int frames) override { std::fill_n(out, frames * 2, int16_t{1000}); }
};

TEST(SoundMixer, MusicSoundsUnderTheEffectsUntilDetached)
{
    SoundMixer mixer;
    ConstantMusic music;
    const int coin = mixer.addEffect(fixtures::ramp(10, true));
    mixer.setMusic(&music);
    mixer.restart(coin);
    auto mixed = render(mixer, 4);
    EXPECT_EQ(mixed[0], 1001);
    EXPECT_EQ(mixed[1], 1000);
    mixer.setMusic(nullptr);
    auto after = render(mixer, 4);
    EXPECT_EQ(after[1], 0);
}

TEST(ManualAudioDevice, RendersTheFramesOfTheMillisecondsGivenAndRecordsThem)
{
    auto device = std::make_unique<ManualAudioDevice>(true, 22050);
    ManualAudioDevice& manual = *device;
    AudioOutput output(std::move(device));
    const int coin = output.mixer().addEffect(fixtures::ramp(30000, true));
    output.mixer().restart(coin);
    for (int i = 0; i < 20; ++i) manual.advanceMs(1);   // 22.05 frames a millisecond: the fractions add up
    ASSERT_EQ(manual.recorded().size(), 441u * 2);
    EXPECT_EQ(manual.recorded()[440 * 2], 441);
    manual.advance(10000);   // longer than one device buffer: rendered in pieces, without gaps
    EXPECT_EQ(manual.recorded()[10440 * 2], 10441);
}

TEST(AudioOutput, TellsItsListenersWhenItCloses)
{
    int told = 0;
    {
        AudioOutput output(std::make_unique<ManualAudioDevice>());
        output.addCloseListener([&] { ++told; });
        const int removed = output.addCloseListener([&] { told += 100; });
        output.removeCloseListener(removed);
    }
    EXPECT_EQ(told, 1);
}

// ---- effect files ----

struct WavCase {
    const char* name;
    int rate, channels, bits;
};

void PrintTo(const WavCase& c, std::ostream* os) { *os << c.name; }

class WavConversion : public ::testing::TestWithParam<WavCase> {};

TEST_P(WavConversion, ComesOutAsStereo16BitAtTheOutputRate)
{
    const WavCase c = GetParam();
    TempFolder dir;
    // Half a second of a constant level (a quarter of full scale), every channel alike.
    const int level = c.bits == 8 ? 32 : 8192;
    std::vector<int> samples(static_cast<std::size_t>(c.rate / 2 * c.channels), level);
    fixtures::writeFile(dir.file("e.wav"), fixtures::wavBytes(c.rate, c.channels, c.bits, samples));

    const auto frames = loadEffectWav(headless, dir.file("e.wav"), 44100);
    ASSERT_EQ(frames.size() % 2, 0u);
    const double seconds = static_cast<double>(frames.size() / 2) / 44100.0;
    EXPECT_NEAR(seconds, 0.5, 0.01) << c.name;
    // Away from the edges (where a resampler's filter rings) both channels carry the level.
    const std::size_t middle = frames.size() / 4 * 2;
    EXPECT_NEAR(frames[middle], 8192, 200) << c.name;
    EXPECT_NEAR(frames[middle + 1], 8192, 200) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Formats, WavConversion,
                         ::testing::Values(WavCase{"stereo_22050", 22050, 2, 16}, WavCase{"mono_22050", 22050, 1, 16},
                                           WavCase{"8bit_11025_stereo", 11025, 2, 8}, WavCase{"mono_48000", 48000, 1, 16},
                                           WavCase{"same_format", 44100, 2, 16}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EffectFiles, AWavInTheOutputFormatIsTakenSampleForSample)
{
    TempFolder dir;
    fixtures::writeFile(dir.file("e.wav"), fixtures::wavBytes(44100, 2, 16, {1, -2, 3, -4, 32767, -32768}));
    EXPECT_EQ(loadEffectWav(headless, dir.file("e.wav")), (std::vector<int16_t>{1, -2, 3, -4, 32767, -32768}));
}

TEST(EffectFiles, MissingOrDamagedFilesNameTheFile)
{
    TempFolder dir;
    fixtures::writeFile(dir.file("text.wav"), {'h', 'e', 'l', 'l', 'o'});
    auto cut = fixtures::wavBytes(22050, 2, 16, std::vector<int>(1000, 5));
    cut.resize(30);   // the header stops in the middle of the format chunk
    fixtures::writeFile(dir.file("cut.wav"), cut);
    for (const char* name : {"missing.wav", "text.wav", "cut.wav"}) {
        try {
            loadEffectWav(headless, dir.file(name));
            ADD_FAILURE() << name << " was accepted";
        } catch (const SoundError& e) {
            EXPECT_NE(std::string(e.what()).find(dir.file(name)), std::string::npos) << e.what();
        }
    }
}

TEST(EffectFiles, TheSixFilesLoadInTableOrderAndAMissingOneEndsTheLoadWithItsName)
{
    TempFolder dir;
    std::filesystem::create_directories(dir.dir() / "data");
    for (std::size_t n = 0; n < kEffectFiles.size(); ++n)
        fixtures::writeFile(dir.file(kEffectFiles[n]),
                            fixtures::wavBytes(44100, 2, 16, std::vector<int>((n + 1) * 2, static_cast<int>(n + 1))));
    AudioOutput output(std::make_unique<ManualAudioDevice>());
    const auto voices = loadSoundEffects(headless, output, dir.path());
    for (std::size_t n = 0; n < voices.size(); ++n) {
        output.mixer().restart(voices[n]);
        std::vector<int16_t> out(32);
        output.mixer().render(out.data(), 16);
        // Effect n is n+1 frames long at level n+1: the voice plays exactly that file.
        EXPECT_EQ(out[n * 2], static_cast<int16_t>(n + 1)) << kEffectFiles[n];
        EXPECT_EQ(out[(n + 1) * 2], 0) << kEffectFiles[n];
    }

    std::filesystem::remove(dir.file("data/sest1.wav"));
    AudioOutput second(std::make_unique<ManualAudioDevice>());
    try {
        loadSoundEffects(headless, second, dir.path());
        ADD_FAILURE() << "a missing effect file was accepted";
    } catch (const SoundError& e) {
        EXPECT_NE(std::string(e.what()).find("data/sest1.wav"), std::string::npos) << e.what();
    }
    EXPECT_EQ(second.mixer().effectCount(), 0);
}

}  // namespace

namespace {

// Music that plays a constant level and counts how often it was asked for samples.
struct CountingMusic : MusicSource {
    int16_t level = 1000;
    int renders = 0;
    void render(int16_t* out, int frames) override {
        ++renders;
        std::fill_n(out, static_cast<std::size_t>(frames) * kAudioChannels, level);
    }
};

// Music and effects each at its own loudness; 0 leaves one out and the other plays on, 100 is the sample as it is.
TEST(SoundMixer, VolumesScaleMusicAndEffectsApartAndZeroLeavesOneOut) {
    struct Case {
        int music, effects;
        int16_t expected;  // music 1000 + effect 400
        int musicRenders;
    };
    const Case cases[] = {{100, 100, 1400, 1}, {50, 100, 900, 1},   {100, 25, 1100, 1},
                          {0, 100, 400, 0},    {100, 0, 1000, 1},   {0, 0, 0, 0},
                          {150, -5, 1000, 1}};  // beyond the ends: the nearer end
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.music << "/" << c.effects);
        SoundMixer mixer;
        CountingMusic music;
        mixer.setMusic(&music);
        const int effect = mixer.addEffect(std::vector<int16_t>(40, 400));
        mixer.setVolumes(c.music, c.effects);
        mixer.restart(effect);
        const auto out = render(mixer, 10);
        EXPECT_EQ(out[0], c.expected);
        EXPECT_EQ(out[19], c.expected);
        EXPECT_EQ(music.renders, c.musicRenders);
        EXPECT_EQ(mixer.position(effect), 10) << "a quiet effect still plays its time";
    }
}

}  // namespace
