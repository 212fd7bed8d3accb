// The launcher's command language on any text: each line split by 分解 and executed by F_Command with
// a recording platform, and the stack commands driven past both ends.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "menu_definition.h"
#include "recording_platform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    RecordingPlatform platform;
    MenuDefinition dvc(platform);
    dvc.P_File = (fuzz::scratch() / "menu.ini").string();

    size_t pos = 0;
    int lines = 0;
    while (pos <= text.size() && lines++ < 200) {
        size_t nl = text.find('\n', pos);
        if (nl == std::string::npos) nl = text.size();
        const std::string line = text.substr(pos, nl - pos);
        pos = nl + 1;

        std::string co, p1, p2;
        MenuDefinition::分解(line, co, p1, p2);
        // The three tokens are pieces of the line: together never longer than it.
        FUZZ_CHECK(co.size() + p1.size() + p2.size() <= line.size(), "分解 made text that is not in the line");
        FUZZ_CHECK(line.rfind(co, 0) == 0 || (!line.empty() && (line[0] == '"' || line[0] == '\'')),
                   "an unquoted command word is not the start of its line");
        dvc.F_Command(line);
        FUZZ_CHECK(dvc.stackDepth() >= -1000 && dvc.stackDepth() <= 1000, "the file stack ran away");
    }
    return 0;
}
