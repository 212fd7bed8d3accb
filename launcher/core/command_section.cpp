#include "command_section.h"

#include "menu_file_image.h"

namespace command_section {

std::string lineKey(int32_t n) { return "\\" + std::to_string(n); }

void readLines(MenuFileImage& file, int32_t limit, const std::string& missing,
               const std::function<bool(const std::string& value)>& take) {
    file.Pr_IniLabel = kName;
    for (int32_t n = 1; n <= limit; ++n) {
        if (!take(file.Get_iniSTR(lineKey(n), missing))) return;
    }
}

void writeLines(MenuFileImage& file, std::span<const std::string> lines) {
    file.Pr_IniLabel = kName;
    int32_t n = 0;
    for (const std::string& line : lines) file.Set_iniSTR(lineKey(++n), line);
}

}  // namespace command_section
