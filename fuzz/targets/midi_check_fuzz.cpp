// The check hop4 runs on a MIDI file before its player gets it, on any bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "midi_file.h"

using namespace hop4;  // the sound code

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    long lengthTicks = -1;
    std::string reason;
    const bool ok = checkMidiBytes(bytes, lengthTicks, reason);
    FUZZ_CHECK(ok == reason.empty(), "a refused file has no reason, or an accepted one has one");
    if (ok) FUZZ_CHECK(lengthTicks >= 0, "an accepted file has a negative length");
    return 0;
}
