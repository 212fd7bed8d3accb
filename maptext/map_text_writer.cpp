#include "map_text_writer.h"

#include "map_text_line.h"

namespace maptext {

int writtenWidth(int widestContent, bool lastColumnJoinsTerminator) {
    if (widestContent == 0) return 0;
    if (widestContent == 1) return 2;
    return lastColumnJoinsTerminator ? widestContent + 1 : widestContent;
}

void appendLine(std::u32string& out, std::u32string_view content, int width) {
    const std::size_t cells = static_cast<std::size_t>(width);
    const std::u32string_view kept = content.substr(0, cells);
    out.append(kept);
    out.append(cells - kept.size(), U' ');
    out.push_back(kTerminator);
    out.append(U"\r\n");
}

}  // namespace maptext
