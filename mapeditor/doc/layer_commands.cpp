#include "layer_commands.h"

namespace gridpen {
namespace {

bool isWallOrGround(char32_t c) { return c == U'A' || c == U'C'; }

// Walks lines first..last and stops after the terrain's end line.
template <typename Visit>
void walkToTerrainEnd(const MapData& doc, int first, int last, Visit visit) {
    for (int line = first; line <= last; ++line) {
        visit(line);
        if (isEndLine(doc, kTerrain, line)) break;
    }
}

}  // namespace

void CopyTerrainWalls(MapData& doc, ChangeLog* log) {
    const int width = UsedWidth(doc);
    walkToTerrainEnd(doc, 1, kLineCount, [&](int line) {
        for (int column = 4; column <= width; ++column) {
            const char32_t t = doc.at(kTerrain, line, column);
            if (t == U'A' || t == U' ') doc.put(kBackground, line, column, t, log);
        }
    });
}

void AutoFill(MapData& doc, ChangeLog* log) {
    const int width = UsedWidth(doc);
    auto b = [&](int line, int column) { return doc.at(kBackground, line, column); };

    walkToTerrainEnd(doc, 2, kLineCount - 1, [&](int line) {
        for (int column = 5; column <= width - 1; ++column) {
            if (b(line, column) == U'A' && !isWallOrGround(b(line - 1, column)))
                doc.put(kBackground, line, column, U'C', log);
        }
    });

    walkToTerrainEnd(doc, 2, kLineCount - 1, [&](int line) {
        for (int column = 5; column <= width - 1; ++column) {
            if (b(line, column) != U' ' || b(line + 1, column) != U'C') continue;
            char32_t fill = U'D';
            if (isWallOrGround(b(line, column + 1)))
                fill = U'E';
            else if (isWallOrGround(b(line, column - 1)))
                fill = U'F';
            doc.put(kBackground, line, column, fill, log);
        }
    });

    walkToTerrainEnd(doc, 1, kLineCount, [&](int line) {
        for (int column = 5; column <= width; ++column) {
            const char32_t t = doc.at(kTerrain, line, column);
            const char32_t under = b(line, column);
            const bool terrainOpen = t == U' ' || t == U'A';
            const bool copyable = under == U'A' || under == U'B' || under == U'C' || under == U' ';
            if (terrainOpen && copyable) doc.put(kTerrain, line, column, under, log);
        }
    });
}

}  // namespace gridpen
