#include "map_data.h"

#include <algorithm>

#include "map_text_line.h"

namespace gridpen {

MapData::MapData()
    : cells_(static_cast<std::size_t>(kLayerCount) * (kLineCount + 1) * kColumnCount, U' '),
      filled_(static_cast<std::size_t>(kLayerCount) * (kLineCount + 1), 0) {}

void MapData::clear() {
    for (int layer = 1; layer <= kLayerCount; ++layer) {
        for (int line = 0; line <= kLineCount; ++line) {
            uint16_t& filled = filled_[lineIndex(layer, line)];
            std::fill_n(row(layer, line), filled, U' ');
            filled = 0;
        }
    }
}

char32_t MapData::at(int layer, int line, int column) const {
    if (layer < 1 || layer > kLayerCount || line < 0 || line > kLineCount || column < 1 || column > kColumnCount)
        return U' ';
    return row(layer, line)[column - 1];
}

void MapData::put(int layer, int line, int column, char32_t c, ChangeLog* log) {
    if (layer < 1 || layer > kLayerCount || !inDocument(line, column)) return;
    char32_t& cell = row(layer, line)[column - 1];
    if (cell == c) return;
    if (log) log->push_back({layer, line, column, cell, c});
    cell = c;
    uint16_t& filled = filled_[lineIndex(layer, line)];
    if (c != U' ' && column > filled) filled = static_cast<uint16_t>(column);
}

std::u32string_view MapData::line(int layer, int line) const {
    return {row(layer, line), static_cast<std::size_t>(kColumnCount)};
}

void MapData::setLine(int layer, int line, std::u32string_view text) {
    char32_t* r = row(layer, line);
    const std::size_t n = std::min(text.size(), static_cast<std::size_t>(kColumnCount));
    std::copy_n(text.data(), n, r);
    uint16_t& filled = filled_[lineIndex(layer, line)];
    std::fill(r + n, r + std::max<std::size_t>(n, filled), U' ');
    filled = static_cast<uint16_t>(n);
}

std::u32string_view MapData::trimmedLine(int layer, int line) const {
    std::u32string_view l = this->line(layer, line);
    std::size_t end = filled_[lineIndex(layer, line)];
    while (end > 0 && l[end - 1] == U' ') --end;
    return l.substr(0, end);
}

void MapClear(MapData& doc) { doc.clear(); }

int UsedWidth(const MapData& doc) {
    std::size_t width = 0;
    for (int layer = 1; layer <= kLayerCount; ++layer)
        for (int line = 1; line <= kLineCount; ++line) width = std::max(width, doc.trimmedLine(layer, line).size());
    return static_cast<int>(width);
}

void takeBack(MapData& doc, const ChangeLog& changes) {
    for (auto it = changes.rbegin(); it != changes.rend(); ++it) doc.put(it->layer, it->line, it->column, it->before);
}

bool isEndLine(const MapData& doc, int layer, int line) { return doc.at(layer, line, 2) == maptext::kEndMark; }

}  // namespace gridpen
