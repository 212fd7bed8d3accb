// Sound figures (recorded in game/BENCHMARKS.md):
//   BM_MusicRender   CPU of music playback: the game's whole audio callback (FluidSynth with the General MIDI
//                    sound font, player, effects mixer) rendering one second of a looping piece per iteration.
//                    counter cpu_percent_of_core = CPU seconds per second of sound x 100 (goal: at most 10).
//                    The piece: $HOP4_BENCH_MIDI when set (e.g. a stage's music), else a busy built-in tune.
//   BM_EffectLatency/<frames> WsPlay to the effect's first non-silent sample leaving the mixer for SDL's device
//                    (SDL's dummy driver paces the audio thread like a device), plus the device buffer the
//                    sample then waits behind on real hardware. Counters in milliseconds (goal: at most 30).
// Run: cmake -DSUITE_BENCHMARKS=ON ... && cmake --build <build> --target hop4_sound_bench &&
//      SDL_AUDIODRIVER=dummy <build>/bench/hop4_sound_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <random>
#include <thread>

#include "audio_output.h"
#include "audio_sdl.h"
#include "midi.h"

using namespace hop4;  // the sound code

namespace {

void put(std::vector<uint8_t>& out, std::initializer_list<int> bytes)
{
    for (int b : bytes) out.push_back(static_cast<uint8_t>(b));
}

// Sixteen bars at 150 bpm over five channels: a square-lead melody in eighths, a bass, three-note string
// chords held a bar, and drums on channel 10. Busier than the game's own pieces.
std::vector<uint8_t> busyTune()
{
    std::vector<uint8_t> t;
    put(t, {0, 0xFF, 0x51, 3, 0x06, 0x1A, 0x80});   // 400000 us a quarter
    put(t, {0, 0xC0, 80, 0, 0xC1, 33, 0, 0xC2, 48, 0, 0xC3, 48, 0, 0xC4, 48});
    const int scale[] = {0, 2, 4, 5, 7, 9, 11, 12};
    for (int bar = 0; bar < 16; ++bar) {
        const int root = 48 + scale[bar % 8] % 12;
        put(t, {0, 0x92, root + 12, 70, 0, 0x93, root + 16, 70, 0, 0x94, root + 19, 70});
        for (int eighth = 0; eighth < 8; ++eighth) {
            const int note = 72 + scale[(bar + eighth * 3) % 8];
            put(t, {0, 0x90, note, 90});
            if (eighth % 2 == 0) put(t, {0, 0x91, root - 12, 100});
            put(t, {0, 0x99, eighth % 4 == 0 ? 36 : (eighth % 4 == 2 ? 38 : 42), 100});
            put(t, {48, 0x80, note, 0});
            if (eighth % 2 == 1) put(t, {0, 0x81, root - 12, 0});
            put(t, {0, 0x89, eighth % 4 == 0 ? 36 : (eighth % 4 == 2 ? 38 : 42), 0});
        }
        put(t, {0, 0x82, root + 12, 0, 0, 0x83, root + 16, 0, 0, 0x84, root + 19, 0});
    }
    put(t, {0, 0xFF, 0x2F, 0});
    std::vector<uint8_t> file = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96, 'M', 'T', 'r', 'k'};
    const uint32_t n = static_cast<uint32_t>(t.size());
    put(file, {int(n >> 24), int((n >> 16) & 255), int((n >> 8) & 255), int(n & 255)});
    file.insert(file.end(), t.begin(), t.end());
    return file;
}

double processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

std::string benchPiece()
{
    if (const char* chosen = std::getenv("HOP4_BENCH_MIDI"); chosen && *chosen) return chosen;
    const std::string path = "/tmp/hop4-sound-bench-tune.mid";
    const auto bytes = busyTune();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

void BM_MusicRender(benchmark::State& state)
{
    auto manual = std::make_unique<ManualAudioDevice>();
    ManualAudioDevice& device = *manual;
    AudioOutput output(std::move(manual));
    output.mixer().addEffect(std::vector<int16_t>(kAudioRate * 2, 1000));
    MidiModule midi;
    midi.MidiInit(output);
    midi.MidiLoop(benchPiece());
    if (midi.MidiError) {
        state.SkipWithError(("music is off: " + midi.failure()).c_str());
        return;
    }
    device.advance(kAudioRate);   // past the first notes' attack
    const double cpuBefore = processCpuSeconds();
    for (auto _ : state) device.advance(kAudioRate);
    const double cpu = processCpuSeconds() - cpuBefore;
    state.SetLabel(benchPiece());
    state.counters["cpu_percent_of_core"] = 100.0 * cpu / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MusicRender)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_EffectLatency(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    std::unique_ptr<SdlAudioDevice> sdl;
    try {
        sdl = SdlAudioDevice::open(static_cast<int>(state.range(0)));
    } catch (const SoundError& e) {
        state.SkipWithError(e.what());
        return;
    }
    SdlAudioDevice& device = *sdl;
    const double bufferMs = 1000.0 * device.bufferFrames() / kAudioRate;

    std::atomic<bool> armed{false};
    std::atomic<int64_t> heardAt{0};   // ns since the clock's epoch when the first sounding sample leaves
    device.setTap([&](const int16_t* frames, int count) {
        if (!armed.load()) return;
        const auto handed = Clock::now();
        for (int i = 0; i < count; ++i) {
            if (frames[i * 2] != 0 || frames[i * 2 + 1] != 0) {
                const auto at = handed + std::chrono::nanoseconds(static_cast<int64_t>(1e9 * i / kAudioRate));
                heardAt = std::chrono::duration_cast<std::chrono::nanoseconds>(at.time_since_epoch()).count();
                armed = false;
                return;
            }
        }
    });
    AudioOutput output(std::move(sdl));
    const int effect = output.mixer().addEffect(std::vector<int16_t>(2000 * 2, 8000));   // 45 ms of sound

    std::mt19937 random(1);
    std::uniform_int_distribution<int> phase(0, 20000);
    std::vector<double> latencies;
    for (auto _ : state) {
        std::this_thread::sleep_for(std::chrono::microseconds(50000 + phase(random)));   // the last one has ended
        heardAt = 0;
        armed = true;
        const auto called = Clock::now();
        output.mixer().restart(effect);   // what WsPlay does
        while (heardAt.load() == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
        const double ms = (heardAt.load() - std::chrono::duration_cast<std::chrono::nanoseconds>(called.time_since_epoch()).count()) / 1e6;
        state.SetIterationTime(ms / 1000.0);
        latencies.push_back(ms);
    }
    std::sort(latencies.begin(), latencies.end());
    auto percentile = [&](double p) { return latencies[static_cast<std::size_t>(p * static_cast<double>(latencies.size() - 1))]; };
    state.SetLabel("driver " + device.driverName() + ", buffer " + std::to_string(device.bufferFrames()) + " frames");
    state.counters["median_ms"] = percentile(0.5);
    state.counters["p95_ms"] = percentile(0.95);
    state.counters["max_ms"] = latencies.back();
    state.counters["p95_with_device_buffer_ms"] = percentile(0.95) + bufferMs;
    state.counters["max_with_device_buffer_ms"] = latencies.back() + bufferMs;
}
// The game's buffer size first; 512 for comparison.
BENCHMARK(BM_EffectLatency)->Arg(kAudioBufferFrames)->Arg(512)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace
