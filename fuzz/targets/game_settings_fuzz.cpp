// hop4.ini on any bytes: the game reads its six settings and writes them straight back (one read, one
// write). A file may be refused with a message naming the key or the file, never crash. A file that was
// read is written back with nothing of it lost: what the game wrote reads again to the same six values and
// a second start leaves it byte for byte as it is. Lines end as the profile format says (a lone CR is no line
// end), so files whose keys hide behind a lone CR are in the mix.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "game.h"
#include "harness.h"

namespace {

struct Values {
    int32_t speed, jump, period, port;
    vb::Flag info, keys;
    bool operator==(const Values&) const = default;
};

// Reads the settings as a start of the game does; false when the game refuses the file.
bool start(const std::string& ini, Values& values) {
    hop4::HeadlessPlatform platform;
    hop4::Game form(platform, fuzz::scratch().string(), ini);
    try {
        form.パラメータ読込();
    } catch (const hop4::GameError&) {
        return false;
    }
    values = {form.MoveSpeed, form.JumpPower, form.FramePeriod, form.MidiPort, form.InfoShow, form.SpecialKeys};
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string original(reinterpret_cast<const char*>(data), size);
    const std::string ini = fuzz::writeFile("hop4.ini", original);
    Values first{};
    if (!start(ini, first)) {
        FUZZ_CHECK(fuzz::readFile(ini) == original, "a refused settings file was changed");
        return 0;
    }
    const std::string written = fuzz::readFile(ini);
    Values second{};
    FUZZ_CHECK(start(ini, second), "the settings the game wrote back are refused at the next start");
    FUZZ_CHECK(second == first, "the settings the game wrote back read as other values");
    FUZZ_CHECK(fuzz::readFile(ini) == written, "a second start changed the settings file again");
    return 0;
}
