#include "map_text_layers.h"

#include "map_text_line.h"

namespace maptext {

MapTextLayers splitLayers(std::u32string_view text, std::size_t linesPerLayer) {
    MapTextLayers map;
    int layer = 0;
    int fileLine = 0;
    std::size_t pos = 0;
    while (pos < text.size() && layer < kLayers) {
        std::size_t end = text.find_first_of(U"\r\n", pos);
        if (end == std::u32string_view::npos) end = text.size();
        const std::u32string_view line = text.substr(pos, end - pos);
        pos = end;
        if (pos < text.size()) pos += (text[pos] == U'\r' && pos + 1 < text.size() && text[pos + 1] == U'\n') ? 2 : 1;
        ++fileLine;

        MapTextLayer& into = map.layers[layer];
        if (into.lines.empty()) into.firstFileLine = fileLine;
        into.lines.push_back(line);
        into.ended = endsLayer(lineContent(line));
        into.full = !into.ended && into.lines.size() >= linesPerLayer;
        if (into.ended || into.full) ++layer;
    }
    map.rest = text.substr(pos);
    return map;
}

int startRow(const MapTextLayer& terrain) {
    int start = 0;
    for (std::size_t row = 1; row < terrain.lines.size(); ++row)
        if (rowMark(lineContent(terrain.lines[row])) == kStartMark) start = static_cast<int>(row);
    return start;
}

}  // namespace maptext
