// The real SDL audio path: SDL's "disk" driver writes exactly the buffers the device pulls to a file, so the
// test reads what would have gone to the speakers.
#include <gtest/gtest.h>

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "audio_sdl.h"
#include "sound_fixtures.h"
#include "temp_folder.h"
#include "wait_for.h"

using namespace hop4;  // the sound code

namespace {

std::vector<int16_t> readRaw(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int16_t> samples(bytes.size() / 2);
    if (!samples.empty()) std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

void pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Waits until the device has pulled `frames` more stereo frames of 16 bits into the disk driver's file: the
// 80 ms a listener would hear, counted in what the device took rather than in time, which a loaded machine may
// give the audio thread late.
void waitForFrames(const std::string& raw, std::uintmax_t frames) {
    std::error_code error;
    const std::uintmax_t start = std::filesystem::file_size(raw, error);
    const std::uintmax_t from = error ? 0 : start;
    WaitFor(
        [&] {
            const std::uintmax_t now = std::filesystem::file_size(raw, error);
            return !error && now >= from + frames * 4;
        },
        std::chrono::seconds(30));
}

TEST(SdlAudio, EffectsOverlapAndARestartCutsOnlyItsOwnEffectInTheDeviceOutput) {
    TempFolder dir;
    const std::string raw = dir.file("out.raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
    {
        auto device = SdlAudioDevice::open();
        ASSERT_EQ(device->driverName(), "disk");
        AudioOutput output(std::move(device));
        // The jump counts up on the left channel, the coin on the right: the output shows both positions.
        const int jump = output.mixer().addEffect(fixtures::ramp(30000, true));
        const int coin = output.mixer().addEffect(fixtures::ramp(30000, false));
        constexpr std::uintmax_t k80ms = 44100 * 80 / 1000;
        output.mixer().restart(jump);
        waitForFrames(raw, k80ms);
        output.mixer().restart(coin);
        waitForFrames(raw, k80ms);
        output.mixer().restart(jump);
        waitForFrames(raw, k80ms);
    }
    const auto s = readRaw(raw);
    const std::size_t frames = s.size() / 2;
    ASSERT_GT(frames, 4000u);
    auto L = [&](std::size_t f) { return static_cast<int>(s[f * 2]); };
    auto R = [&](std::size_t f) { return static_cast<int>(s[f * 2 + 1]); };

    std::size_t jumpStart = 0;
    while (jumpStart < frames && L(jumpStart) == 0) ++jumpStart;
    ASSERT_LT(jumpStart, frames);
    EXPECT_EQ(L(jumpStart), 1);
    std::size_t restart = jumpStart + 1, coinStart = 0, overlap = 0;
    for (; restart < frames && L(restart) == L(restart - 1) + 1; ++restart) {
        if (R(restart) == 1) coinStart = restart;
        if (R(restart) != 0) ++overlap;
    }
    ASSERT_LT(restart, frames) << "the jump never started again";
    EXPECT_EQ(L(restart), 1) << "the jump starts again from its first frame";
    ASSERT_GT(coinStart, jumpStart) << "the coin started while the jump sounded";
    EXPECT_GT(overlap, 1000u) << "jump and coin sound together";
    // The coin is not cut by the jump's restart: it goes on counting across it.
    EXPECT_EQ(R(restart), R(restart - 1) + 1);
    EXPECT_EQ(R(restart), static_cast<int>(restart - coinStart) + 1);
}

TEST(SdlAudio, TheDummyDriverPullsTheMixInRealTime) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto device = SdlAudioDevice::open();
    // Frames pulled after the first pull, and the steady-clock time of the first and the latest pull: the
    // span between pulls is what the device had to fill, whatever the thread's start took.
    using Clock = std::chrono::steady_clock;
    std::atomic<long> pulled{0};
    std::atomic<Clock::rep> firstPull{0}, lastPull{0};
    device->setTap([&](const int16_t*, int count) {
        const Clock::rep now = Clock::now().time_since_epoch().count();
        Clock::rep none = 0;
        if (firstPull.compare_exchange_strong(none, now)) return;
        pulled += count;
        lastPull = now;
    });
    AudioOutput output(std::move(device));
    pause(300);
    output.device().stop();  // no pull after this: the counts stand still
    ASSERT_NE(lastPull.load(), 0) << "the device pulled at most once";
    const double seconds = std::chrono::duration<double>(Clock::duration(lastPull - firstPull)).count();
    const double expected = seconds * kAudioRate;
    // The dummy driver sleeps each buffer's length cut to whole milliseconds (5 ms for 5.8 ms of sound), so it
    // runs up to a sixth fast; a busy machine wakes it late. Either way it stays near the rate: a device that
    // pulls as fast as it can, or stops, or loses buffers, is far outside.
    EXPECT_GE(pulled.load(), 0.8 * expected - kAudioBufferFrames) << seconds << " s";
    EXPECT_LE(pulled.load(), 1.2 * expected + kAudioBufferFrames) << seconds << " s";
}

TEST(SdlAudio, NoDeviceEndsWithAMessageThatOffersToPlayWithoutSound) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    try {
        SdlAudioDevice::open();
        ADD_FAILURE() << "a device opened";
    } catch (const SoundError& e) {
        EXPECT_NE(std::string(e.what()).find("SDL_AUDIODRIVER=dummy"), std::string::npos) << e.what();
    }
    // SDL is usable again afterwards: a second attempt with a driver that exists opens.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_NO_THROW(SdlAudioDevice::open());
}

}  // namespace
