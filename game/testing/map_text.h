// Test helper: map text files written the way the editor writes them (blank, row marker, blank, the
// cells padded to one width, terminator "E"; CR LF line ends).
#pragma once
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "sjis.h"
#include "utf8.h"

namespace maptext {

// One line: blank, marker, blank, `cells` padded with blanks to `width` characters, "E".
inline std::string Line(char32_t marker, const std::string& cells, int width) {
    std::u32string line = U" ";
    line += marker;
    line += U' ';
    std::u32string c = utf8::toU32(cells);
    c.resize(std::max<std::size_t>(c.size(), static_cast<std::size_t>(width)), U' ');
    line += c;
    line += U'E';
    return utf8::fromU32(line);
}

struct Stage {
    int width = 24;  // cells per row
    int rows = 7;    // rows per layer, the end row included
    std::string title, subtitle, effect;
    int startRow = 0;  // 0: no "A" row
    std::map<std::pair<int, int>, std::string> terrain, back, front;  // (column, row), 1-based

    // Flat ground under row 5 and a goal digit 1 where the hero stands at the start (column 8,
    // row 5), so the first frame of play reaches it.
    static Stage GoalAtStart() {
        Stage s;
        for (int c = 1; c <= s.width; ++c) s.back[{c, 6}] = "C";
        s.terrain[{8, 5}] = "1";
        return s;
    }

    std::vector<std::string> layerLines(int layer) const {
        const auto& cells = layer == 0 ? terrain : layer == 1 ? back : front;
        std::vector<std::string> lines;
        const std::string& header = layer == 0 ? title : layer == 1 ? subtitle : effect;
        lines.push_back(Line(U' ', header, width));
        for (int r = 1; r <= rows; ++r) {
            std::string row;
            for (int c = 1; c <= width; ++c) {
                auto it = cells.find({c, r});
                row += it == cells.end() ? " " : it->second;
            }
            char32_t marker = r == rows ? U'E' : (layer == 0 && r == startRow ? U'A' : U' ');
            lines.push_back(Line(marker, row, width));
        }
        return lines;
    }

    // The whole file as UTF-8 text with CR LF line ends.
    std::string text() const {
        std::string out;
        for (int layer = 0; layer < 3; ++layer) {
            for (const std::string& l : layerLines(layer)) out += l + "\r\n";
        }
        return out;
    }
};

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// UTF-8 text saved as Shift-JIS.
inline void WriteSjis(const std::filesystem::path& path, const std::string& utf8Text) {
    WriteBytes(path, sjis::encode(utf8Text));
}

}  // namespace maptext
