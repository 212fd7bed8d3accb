// Checking a standard MIDI file before the player gets it. FluidSynth's player parses the file inside the audio
// callback and, when a looping file fails to parse, tries it again for ever there; so a file is read and walked
// here first, and only a file that this walk accepts (a subset of what the player parses) is handed over.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace hop4 {

struct MidiFile {
    std::vector<uint8_t> bytes;  // the whole file
    long lengthTicks = 0;        // the longest track, end-of-track event included
};

// Reads and checks `path`. Returns false with `reason` set when the file is missing, unreadable, too large, or
// not a MIDI file the player can take (format 0 or 1 or 2 with tick timing, every track complete and well formed).
bool readMidiFile(const std::string& path, MidiFile& file, std::string& reason);

// The same check on bytes already in memory.
bool checkMidiBytes(const std::vector<uint8_t>& bytes, long& lengthTicks, std::string& reason);

}  // namespace hop4
