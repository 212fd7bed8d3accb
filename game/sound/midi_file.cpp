#include "midi_file.h"

#include <cstdio>
#include <memory>

#include "checked_read.h"

namespace hop4 {

namespace {

// The game's pieces are a few kilobytes; anything this large is not one of them.
constexpr long kMaxMidiBytes = 16L * 1024 * 1024;

uint32_t bigEndian(const uint8_t* p, int count) {
    uint32_t value = 0;
    for (int i = 0; i < count; ++i) value = (value << 8) | p[i];
    return value;
}

bool isAsciiChunkId(const uint8_t* p) {
    for (int i = 0; i < 4; ++i)
        if (p[i] == 0 || p[i] > 0x7F) return false;
    return true;
}

// Walks one track's events from `pos` to `end`. The walk is strict where the player is strict: a delta time of at
// most four bytes, running status only after a channel message, no system common or real-time bytes, the meta
// events the player checks with their fixed lengths, and an end-of-track event that closes the track.
bool walkTrack(const std::vector<uint8_t>& b, std::size_t pos, std::size_t end, long& ticks, std::string& reason) {
    auto readVarLen = [&](uint32_t& value) {
        value = 0;
        for (int i = 0; i < 4; ++i) {
            if (pos >= end) return false;
            const uint8_t c = b[pos++];
            value = (value << 7) | (c & 0x7F);
            if (!(c & 0x80)) return true;
        }
        return false;
    };

    int running = 0;
    ticks = 0;
    while (pos < end) {
        uint32_t delta = 0;
        if (!readVarLen(delta)) return reason = "bad delta time", false;
        ticks += static_cast<long>(delta);
        if (ticks > 0x7FFFFFFFL / 2) return reason = "track too long", false;
        if (pos >= end) return reason = "event cut off", false;

        int status = b[pos];
        if (status & 0x80) {
            ++pos;
        } else {
            if (!running) return reason = "data byte without a status", false;
            status = running;
        }

        if (status == 0xFF) {
            running = 0;
            if (pos >= end) return reason = "meta event cut off", false;
            const int type = b[pos++];
            uint32_t length = 0;
            if (!readVarLen(length) || length > end - pos) return reason = "meta event cut off", false;
            const struct {
                int type;
                uint32_t length;
            } fixed[] = {{0x2F, 0}, {0x51, 3}, {0x54, 5}, {0x58, 4}, {0x59, 2}};
            for (const auto& f : fixed)
                if (type == f.type && length != f.length) return reason = "meta event of a wrong length", false;
            pos += length;
            if (type == 0x2F) {
                // The player stops reading the track at its end event; anything after it is skipped.
                return true;
            }
        } else if (status == 0xF0) {
            running = 0;
            uint32_t length = 0;
            if (!readVarLen(length) || length > end - pos) return reason = "system exclusive cut off", false;
            pos += length;
        } else if (status >= 0xF1) {
            return reason = "event the player does not take", false;
        } else {
            running = status;
            const int type = status & 0xF0;
            const std::size_t dataBytes = (type == 0xC0 || type == 0xD0) ? 1 : 2;
            if (end - pos < dataBytes) return reason = "channel message cut off", false;
            for (std::size_t i = 0; i < dataBytes; ++i)
                if (b[pos + i] & 0x80) return reason = "channel message cut off", false;
            pos += dataBytes;
        }
    }
    return reason = "track without an end", false;
}

}  // namespace

bool checkMidiBytes(const std::vector<uint8_t>& b, long& lengthTicks, std::string& reason) {
    lengthTicks = 0;
    if (b.size() < 14 || bigEndian(b.data(), 4) != 0x4D546864 /* MThd */ || bigEndian(b.data() + 4, 4) != 6)
        return reason = "not a MIDI file", false;
    const uint32_t format = bigEndian(b.data() + 8, 2);
    const uint32_t tracks = bigEndian(b.data() + 10, 2);
    const uint32_t division = bigEndian(b.data() + 12, 2);
    if (format > 2) return reason = "unknown MIDI file format", false;
    // The player reads a track count above 255 wrongly; no piece of the game comes near it.
    if (tracks == 0 || tracks > 255) return reason = "bad track count", false;
    if (division == 0 || (division & 0x8000)) return reason = "time code timing is not supported", false;

    std::size_t pos = 14;
    uint32_t found = 0;
    while (found < tracks) {
        if (b.size() - pos < 8) return reason = "missing track", false;
        if (!isAsciiChunkId(b.data() + pos)) return reason = "damaged chunk", false;
        const uint32_t length = bigEndian(b.data() + pos + 4, 4);
        const bool isTrack = bigEndian(b.data() + pos, 4) == 0x4D54726B; /* MTrk */
        pos += 8;
        if (length > b.size() - pos) return reason = "chunk runs past the end of the file", false;
        if (isTrack) {
            long ticks = 0;
            if (!walkTrack(b, pos, pos + length, ticks, reason)) return false;
            if (ticks > lengthTicks) lengthTicks = ticks;
            ++found;
        }
        pos += length;
    }
    return true;
}

bool readMidiFile(const std::string& path, MidiFile& file, std::string& reason) {
    std::string raw;
    const checked_read::Result read = checked_read::readFile(path, kMaxMidiBytes, raw);
    switch (read.outcome) {
        case checked_read::Outcome::Read: break;
        case checked_read::Outcome::Missing: return reason = "file not found: " + path, false;
        case checked_read::Outcome::NotRegular: return reason = "not a file: " + path, false;
        case checked_read::Outcome::TooLarge: return reason = "file too large: " + path, false;
        case checked_read::Outcome::Failed: return reason = "cannot read: " + path, false;
    }
    std::vector<uint8_t> bytes(raw.begin(), raw.end());
    if (!checkMidiBytes(bytes, file.lengthTicks, reason)) return reason += ": " + path, false;
    file.bytes = std::move(bytes);
    return true;
}

}  // namespace hop4
