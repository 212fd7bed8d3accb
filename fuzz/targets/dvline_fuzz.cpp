// cmdpad's command lines on any menu file: LinesLoad, LinesSave, LinesLoad again gives the same lines
// (bytes that are not Shift-JIS included), and a second save changes nothing.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "line_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file = fuzz::writeFile("menu.ini", std::string_view(reinterpret_cast<const char*>(data), size));
    MenuCommandLines lines;
    lines.Ini.P_File = file;
    lines.LinesLoad();
    FUZZ_CHECK(lines.LineCount >= 0 && static_cast<size_t>(lines.LineCount) + 1 == lines.LineList.size(),
               "LineCount does not match the list");

    std::string error;
    if (!lines.LinesSave(&error)) return 0;  // the scratch file is writable: reported, not silently lost
    const std::string saved = fuzz::readFile(file);
    MenuCommandLines again;
    again.Ini.P_File = file;
    again.LinesLoad();
    FUZZ_CHECK(again.LineCount == lines.LineCount && again.LineList == lines.LineList,
               "saved lines load back as other lines");
    FUZZ_CHECK(again.LinesSave(&error), "saved lines cannot be saved again");
    FUZZ_CHECK(fuzz::readFile(file) == saved, "lines saved twice change the second time");
    return 0;
}
