// The feedback sound on SDL's dummy audio driver: a play returns at once with the sound queued, a new
// play starts it again, a missing or broken file gives the system beep, no sound device gives silence.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "feedback_sound.h"
#include "screen_fixture.h"

namespace {

// A mono WAV file of `samples` samples at 22050 Hz.
void writeWave(const std::string& path, uint32_t samples) {
    std::vector<int16_t> ramp(samples);
    for (uint32_t i = 0; i < samples; ++i) ramp[i] = static_cast<int16_t>((i % 50) * 600);
    ::writeWave(path, 22050, 1, ramp);
}

TEST(FeedbackSound, APlayReturnsWithTheSoundQueuedAndAgainRestartsIt) {
    TempDir dir;
    writeWave(dir.file("st1b.wav"), 22050);  // one second: still queued when play returns
    int beeps = 0;
    SdlFeedbackSound sound(dir.file("st1b.wav"), [&] { ++beeps; });
    sound.play();
    ASSERT_TRUE(sound.hasDevice());
    const uint32_t first = sound.queuedBytes();
    EXPECT_GT(first, 0u);
    sound.play();  // cut and started again, not queued twice
    EXPECT_LE(sound.queuedBytes(), first + 4096);
    EXPECT_EQ(beeps, 0);
}

TEST(FeedbackSound, PreparingOpensTheDeviceWithoutASound) {
    TempDir dir;
    writeWave(dir.file("st1b.wav"), 2000);
    int beeps = 0;
    SdlFeedbackSound sound(dir.file("st1b.wav"), [&] { ++beeps; });
    sound.prepare();
    EXPECT_TRUE(sound.hasDevice());
    EXPECT_EQ(sound.queuedBytes(), 0u);
    SdlFeedbackSound missing(dir.file("none.wav"), [&] { ++beeps; });
    missing.prepare();
    EXPECT_EQ(beeps, 0);  // the beep belongs to a play, not to getting ready
}

TEST(FeedbackSound, AMissingOrBrokenFileSoundsTheSystemBeepUntilItIsThere) {
    TempDir dir;
    int beeps = 0;
    SdlFeedbackSound sound(dir.file("st1b.wav"), [&] { ++beeps; });
    sound.play();
    EXPECT_EQ(beeps, 1);
    writeSjisFile(dir.file("st1b.wav"), {"not a sound"});
    sound.play();
    EXPECT_EQ(beeps, 2);
    EXPECT_FALSE(sound.hasDevice());
    writeWave(dir.file("st1b.wav"), 2000);
    sound.play();
    EXPECT_EQ(beeps, 2);
    EXPECT_TRUE(sound.hasDevice());
}

TEST(FeedbackSound, WithoutASoundDeviceThePlaysAreSilent) {
    TempDir dir;
    writeWave(dir.file("st1b.wav"), 2000);
    const std::string saved = std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "";
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    int beeps = 0;
    {
        SdlFeedbackSound sound(dir.file("st1b.wav"), [&] { ++beeps; });
        sound.play();
        sound.play();
        EXPECT_FALSE(sound.hasDevice());
    }
    ::setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    EXPECT_EQ(beeps, 0);
}

}  // namespace
