// kel6's menu definition file on any bytes: INI_Load, every item's fields (and numbers outside the
// items), the block behind every item and every label run with a recording platform. The menu must
// write back and load again to the same menu. `kel6 --check` reads the same bytes without writing them.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "fuzz_support.h"
#include "menu_check.h"
#include "menu_definition.h"
#include "recording_platform.h"

namespace {

bool sameMenu(const MenuDefinition& a, const MenuDefinition& b) {
    if (a.Kel_Interval1 != b.Kel_Interval1 || a.Kel_GType != b.Kel_GType || a.Kel_Gc_Max != b.Kel_Gc_Max ||
        a.Kel_Gc_X != b.Kel_Gc_X || a.Kel_Gc_Y != b.Kel_Gc_Y || a.itemCount() != b.itemCount())
        return false;
    for (int32_t n = 1; n <= a.itemCount(); ++n) {
        std::string a1, a2, a3, b1, b2, b3;
        a.Get_Par(n, a1, a2, a3);
        b.Get_Par(n, b1, b2, b3);
        if (a1 != b1 || a2 != b2 || a3 != b3 || a.F_GetPar_Text(n) != b.F_GetPar_Text(n)) return false;
    }
    return a.commandLines() == b.commandLines();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string menu = fuzz::writeFile("menu.ini", bytes);

    // Load, write back into a copy, load the copy: the same menu, whatever the bytes (those that are not
    // Shift-JIS are kept). A second write-back changes nothing.
    {
        MenuDefinition first;
        first.P_File = menu;
        first.INI_Load();
        const std::string copy = fuzz::writeFile("copy.ini", bytes);
        first.P_File = copy;
        first.INI_Save();
        const std::string saved = fuzz::readFile(copy);
        MenuDefinition second;
        second.P_File = copy;
        second.INI_Load();
        FUZZ_CHECK(sameMenu(first, second), "a menu written back loads as another menu");
        second.INI_Save();
        FUZZ_CHECK(fuzz::readFile(copy) == saved, "a menu written back twice changes the second time");
    }

    RecordingPlatform platform;
    MenuDefinition dvc(platform);
    dvc.P_File = menu;
    dvc.INI_Load();
    for (int32_t n = -1; n <= dvc.itemCount() + 1; ++n) {
        std::string bmp, bmpSet, command;
        dvc.Get_Par(n, bmp, bmpSet, command);
        dvc.F_GetPar_Text(n);
    }
    // Every item's block, then every line taken as a label. A block that opens another file reloads the
    // object, so each run starts from a fresh load of the fuzzed menu: a copy of the object as loaded above (the
    // same state as loading the file again, without parsing it a hundred times per input).
    const MenuDefinition loaded = dvc;
    const int32_t items = std::min<int32_t>(dvc.itemCount(), 50);
    for (int32_t n = 0; n <= items + 1; ++n) {
        MenuDefinition run = loaded;
        run.DL_Index = n;
        run.F_Run("");
    }
    const std::vector<std::string> labels = dvc.commandLines();
    for (size_t i = 0; i < labels.size() && i < 50; ++i) {
        MenuDefinition run = loaded;
        run.F_Run(labels[i]);
    }

    // `kel6 --check` on the same bytes: it writes nothing, and each problem is one line that starts with a key.
    const std::string checked = fuzz::writeFile("check.ini", bytes);
    menu_check::Lookups nothingFound;
    nothingFound.programFound = [](const std::string&) { return false; };
    nothingFound.pictureReadable = [](const std::string&, const std::string&) { return false; };
    const menu_check::Report report = menu_check::Check(checked, nothingFound);
    FUZZ_CHECK(report.readable, "the check could not read a menu file that exists");
    FUZZ_CHECK(fuzz::readFile(checked) == bytes, "the check wrote the menu file");
    for (const menu_check::Problem& p : report.problems) {
        FUZZ_CHECK(!p.key.empty() && !p.message.empty(), "a problem without its key or message");
        FUZZ_CHECK((p.key + p.message).find_first_of("\r\n") == std::string::npos, "a problem takes two lines");
    }
    return 0;
}
