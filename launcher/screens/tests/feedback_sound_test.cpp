// The feedback sound on SDL's dummy audio driver: a play returns at once with the sound queued, a new
// play starts it again, a missing or broken file gives the system beep, no sound device gives silence.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "feedback_sound.h"
#include "screen_fixture.h"

namespace {

// A mono 16-bit PCM WAV file of `samples` samples at 22050 Hz.
void writeWave(const std::string& path, uint32_t samples) {
    auto u32 = [](std::ofstream& o, uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](std::ofstream& o, uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
    std::ofstream o(path, std::ios::binary);
    o.write("RIFF", 4);
    u32(o, 36 + samples * 2);
    o.write("WAVEfmt ", 8);
    u32(o, 16);
    u16(o, 1);
    u16(o, 1);
    u32(o, 22050);
    u32(o, 44100);
    u16(o, 2);
    u16(o, 16);
    o.write("data", 4);
    u32(o, samples * 2);
    for (uint32_t i = 0; i < samples; ++i) u16(o, static_cast<uint16_t>((i % 50) * 600));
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
