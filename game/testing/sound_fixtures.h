// Small sound fixtures made inside the tests: WAV files of any format, standard MIDI files.
#pragma once
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fixtures {

inline void putLE(std::vector<uint8_t>& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

inline void putBE(std::vector<uint8_t>& out, uint32_t value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Effect frames whose left channel counts 1, 2, 3, ... (right channel 0), or the other way round: mixed output
// then shows each voice's play position directly.
inline std::vector<int16_t> ramp(int frames, bool left)
{
    std::vector<int16_t> out(static_cast<std::size_t>(frames) * 2, 0);
    for (int i = 0; i < frames; ++i) out[static_cast<std::size_t>(i) * 2 + (left ? 0 : 1)] = static_cast<int16_t>(i + 1);
    return out;
}

inline void writeFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A PCM WAV file: `samples` interleaved, each stored in `bits` (8: unsigned, 16: signed).
inline std::vector<uint8_t> wavBytes(int rate, int channels, int bits, const std::vector<int>& samples)
{
    std::vector<uint8_t> data;
    for (int s : samples) putLE(data, bits == 8 ? static_cast<uint32_t>(s + 128) : static_cast<uint32_t>(s), bits / 8);
    std::vector<uint8_t> out = {'R', 'I', 'F', 'F'};
    putLE(out, static_cast<uint32_t>(36 + data.size()), 4);
    for (char c : std::string("WAVEfmt ")) out.push_back(static_cast<uint8_t>(c));
    putLE(out, 16, 4);
    putLE(out, 1, 2);  // PCM
    putLE(out, static_cast<uint32_t>(channels), 2);
    putLE(out, static_cast<uint32_t>(rate), 4);
    putLE(out, static_cast<uint32_t>(rate * channels * bits / 8), 4);
    putLE(out, static_cast<uint32_t>(channels * bits / 8), 2);
    putLE(out, static_cast<uint32_t>(bits), 2);
    for (char c : std::string("data")) out.push_back(static_cast<uint8_t>(c));
    putLE(out, static_cast<uint32_t>(data.size()), 4);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

// A standard MIDI file built from tracks of raw event bytes (delta times included). Format 0 for one track.
inline std::vector<uint8_t> midiBytes(const std::vector<std::vector<uint8_t>>& tracks, int division = 96)
{
    std::vector<uint8_t> out = {'M', 'T', 'h', 'd'};
    putBE(out, 6, 4);
    putBE(out, tracks.size() == 1 ? 0 : 1, 2);
    putBE(out, static_cast<uint32_t>(tracks.size()), 2);
    putBE(out, static_cast<uint32_t>(division), 2);
    for (const auto& track : tracks) {
        for (char c : std::string("MTrk")) out.push_back(static_cast<uint8_t>(c));
        putBE(out, static_cast<uint32_t>(track.size()), 4);
        out.insert(out.end(), track.begin(), track.end());
    }
    return out;
}

// Delta time as a variable-length number.
inline std::vector<uint8_t> varLen(uint32_t value)
{
    std::vector<uint8_t> bytes = {static_cast<uint8_t>(value & 0x7F)};
    while (value >>= 7) bytes.insert(bytes.begin(), static_cast<uint8_t>(0x80 | (value & 0x7F)));
    return bytes;
}

// One track at 120 bpm, 96 ticks a quarter (one tick = 5.2 ms): organ (program 19, sustains while held) playing
// middle C for `noteTicks`, then silence until the end of track at `lengthTicks`.
inline std::vector<uint8_t> organNoteTrack(uint32_t noteTicks, uint32_t lengthTicks, bool noteOff = true)
{
    std::vector<uint8_t> t = {0x00, 0xC0, 19, 0x00, 0x90, 60, 100};
    uint32_t at = 0;
    if (noteOff) {
        auto d = varLen(noteTicks);
        t.insert(t.end(), d.begin(), d.end());
        t.insert(t.end(), {0x80, 60, 0});
        at = noteTicks;
    }
    auto d = varLen(lengthTicks - at);
    t.insert(t.end(), d.begin(), d.end());
    t.insert(t.end(), {0xFF, 0x2F, 0x00});
    return t;
}

// Largest absolute sample in [from, to) frames of interleaved stereo samples.
inline int peak(const std::vector<int16_t>& samples, std::size_t fromFrame, std::size_t toFrame)
{
    int best = 0;
    for (std::size_t i = fromFrame * 2; i < toFrame * 2 && i < samples.size(); ++i)
        best = std::max(best, std::abs(static_cast<int>(samples[i])));
    return best;
}

}  // namespace fixtures
