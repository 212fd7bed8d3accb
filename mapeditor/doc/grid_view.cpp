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
    static const std::vector<std::string> background{kBlankEntry,  "A 壁",       "B 段壁", "C 地面", "D 草",
                                                     "E 右上がり", "F 右下がり", "G →",    "H ←",    "I ↑"};
    static const std::vector<std::string> foreground{kBlankEntry, "A 木",  "B バネ", "C 草", "D 橋",
                                                     "E ｴﾚﾍﾞｰﾀ",  "F ｺｲﾝ", "G ｺﾞｰﾙ", "H S",  "I J"};
    if (layer == kBackground) return background;
    if (layer == kForeground) return foreground;
    return terrain;
}

std::string letterMeaning(int layer, char32_t letter) {
    if (letter == U' ') return "空白: 何もない";
    if (layer == kTerrain) {
        if (letter >= U'1' && letter <= U'9') return "ゴール: 主人公が触れるとステージが終わる";
        switch (letter) {
            case U'A': return "壁: 遊びには効かない。「on」とオートが背景とそろえるための印";
            case U'B': return "段壁: 遊びには効かない。オートが背景から写す印";
            case U'L': return "左方向転換: 主人公が通ると左を向く";
            case U'R':
                return "右方向転換: "
                       "主人公が通ると右を向く（左端の手前に縦に並べると、左へ戻って抜けられなくなるのを防げる）";
            default: return "遊びには効かない文字";
        }
    }
    if (layer == kBackground) {
        switch (letter) {
            case U'A': return "壁: 通れない";
            case U'B': return "段壁: 上からだけ乗れる。下や横からは通り抜ける";
            case U'C': return "地面: 通れない（壁の上の段）";
            case U'D': return "草: 飾り。通り抜ける";
            case U'E': return "右上がりの坂";
            case U'F': return "右下がりの坂";
            case U'G': return "→ 矢印: 触れると右へ飛ばされる";
            case U'H': return "← 矢印: 触れると左へ飛ばされる";
            case U'I': return "↑ 矢印: 触れると上へ飛ばされる（4段以内に天井を）";
            default: return "遊びには効かない文字（絵もない）";
        }
    }
    switch (letter) {
        case U'A': return "木: 飾り";
        case U'B': return "バネ: 乗ると高く跳ねる";
        case U'C': return "草: 飾り";
        case U'D': return "橋: 飾り（乗るのは背景の段壁や地面）";
        case U'E': return "エレベーター: 乗ると上へ運ばれる";
        case U'F': return "コイン: 取ると消えて数に入る";
        case U'G': return "ゴールの絵: 飾り（ゴールは地形の数字）";
        case U'H': return "S アイテム: 取ると速く走る";
        case U'I': return "J アイテム: 取ると高く跳ぶ";
        default: return "遊びには効かない文字";
    }
}

std::string cellPlaceText(int line, int column) {
    if (!MapData::inDocument(line, column)) return {};
    if (line == 1) return "見出しの行";
    if (column < 4) return "印の列（行 " + std::to_string(line - 1) + "）";
    return "マス " + std::to_string(column - 3) + "," + std::to_string(line - 1);
}

}  // namespace gridpen
