#include "layer_end.h"

#include <array>

namespace gridpen {
namespace {

const char* const kLayerNames[] = {"", "地形", "背景", "前景"};

}  // namespace

int layerEndLine(const MapData& doc, int layer) {
    for (int line = 1; line <= kLineCount; ++line)
        if (isEndLine(doc, layer, line)) return line;
    return 0;
}

Outcome moveEndMarksBelowEdits(MapData& doc, ChangeLog& changes) {
    std::array<int, kLayerCount + 1> end{};
    std::array<int, kLayerCount + 1> lowest{};
    for (int layer = 1; layer <= kLayerCount; ++layer) end[layer] = layerEndLine(doc, layer);
    for (const CellChange& change : changes) {
        const int layerEnd = end[change.layer];
        if (layerEnd != 0 && change.line > layerEnd && change.after != U' ' && change.line > lowest[change.layer])
            lowest[change.layer] = change.line;
    }
    for (int layer = 1; layer <= kLayerCount; ++layer) {
        const char32_t mark = doc.at(layer, lowest[layer], 2);
        if (lowest[layer] != 0 && mark != U' ' && mark != U'E')
            return Outcome::failed(std::string(kLayerNames[layer]) + "の " + std::to_string(lowest[layer]) +
                                   " 行目はレイヤーの終わり（" + std::to_string(end[layer]) +
                                   " 行目の E）より下で、2列目に別の印があるため終わりの印を下げられません。"
                                   "この編集は取り消しました。");
    }
    for (int layer = 1; layer <= kLayerCount; ++layer) {
        if (lowest[layer] == 0) continue;
        doc.put(layer, end[layer], 2, U' ', &changes);
        doc.put(layer, lowest[layer], 2, U'E', &changes);
    }
    return Outcome::done();
}

}  // namespace gridpen
