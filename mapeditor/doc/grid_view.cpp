#include "grid_view.h"

#include <algorithm>
#include <cstdio>

#include "sjis.h"
#include "vbtext.h"

namespace gridpen {

const char* const kBlankEntry = "  空白";

Rgb tintColour(CellTint tint) {
    switch (tint) {
    case CellTint::Red: return {255, 100, 100};
    case CellTint::Blue: return {100, 100, 255};
    case CellTint::DarkRed: return {155, 100, 100};
    case CellTint::BrightRed: return {255, 50, 50};
    case CellTint::ButtonFace: break;
    }
    return {192, 192, 192};
}

CellTint cellTint(const MapData& doc, int layer, int line, int column) {
    if (!MapData::inDocument(line, column)) return CellTint::ButtonFace;
    const char32_t t = doc.at(kTerrain, line, column);
    if (layer == kTerrain) {
        if (column == 11 && doc.at(kTerrain, line, 2) == U'A') return CellTint::Red;
        if (t >= U'1' && t <= U'9') return CellTint::Blue;
        return CellTint::ButtonFace;
    }
    switch (t) {
    case U'A': return CellTint::Red;
    case U'B': return CellTint::DarkRed;
    case U'C': return CellTint::BrightRed;
    default: return CellTint::ButtonFace;
    }
}

std::u32string cellCaption(const MapData& doc, int layer, int line, int column) {
    if (!MapData::inDocument(line, column)) return {};
    const char32_t c = doc.at(layer, line, column);
    return std::u32string(1, sjis::isRawByte(c) ? U'\uFFFD' : c);  // a kept byte shows as it always did
}

ScrollRanges scrollRanges(const MapData& doc) {
    ScrollRanges ranges{kLineCount, 0};
    std::size_t width = 0;
    for (int layer = 1; layer <= kLayerCount; ++layer) {
        for (int line = 1; line <= kLineCount; ++line) {
            width = std::max(width, doc.trimmedLine(layer, line).size());
            if (isEndLine(doc, layer, line)) {
                ranges.lastLine = line;
                break;
            }
        }
    }
    ranges.width = static_cast<int>(width);
    return ranges;
}

const std::vector<std::string>& palette(int layer) {
    static const std::vector<std::string> terrain{kBlankEntry, "A 壁", "B 段壁", "L 左方向転換", "R 右方向転換"};
    static const std::vector<std::string> background{kBlankEntry, "A 壁",       "B 段壁", "C 地面", "D 草",
                                                     "E 右上がり", "F 右下がり", "G →",    "H ←",    "I ↑"};
    static const std::vector<std::string> foreground{kBlankEntry, "A 木",     "B バネ", "C 草", "D 橋",
                                                     "E ｴﾚﾍﾞｰﾀ", "F ｺｲﾝ", "G ｺﾞｰﾙ", "H S",  "I J"};
    if (layer == kBackground) return background;
    if (layer == kForeground) return foreground;
    return terrain;
}

std::string paintCaption(int k, int hour, int minute, int second, int columns) {
    const int i = k / columns;
    const int j = k - columns * i;
    char time[16];
    std::snprintf(time, sizeof time, "  %02d:%02d:%02d", hour, minute, second);
    std::string caption = "#";
    caption += vb::Str(int32_t{k});
    caption += "#  X:";
    caption += vb::Str(int32_t{j});
    caption += "  Y:";
    caption += vb::Str(int32_t{i});
    caption += time;
    return caption;
}

}  // namespace gridpen
