#include "stage_overview.h"

namespace gridpen {

OverviewSize overviewSize(const MapData& doc) {
    const ScrollRanges ranges = scrollRanges(doc);
    return {ranges.lastLine, ranges.width};
}

Rgb overviewColour(const MapData& doc, int line, int column) {
    if (line < 2 || column < 4) return {170, 170, 170};  // the header line and the mark columns
    const char32_t terrain = doc.at(kTerrain, line, column);
    if (terrain >= U'1' && terrain <= U'9') return {40, 60, 255};                 // goal
    if (column == 11 && doc.at(kTerrain, line, 2) == U'A') return {255, 40, 40};  // start
    switch (doc.at(kForeground, line, column)) {
        case U'F': return {255, 210, 0};  // coin
        case U'B':
        case U'E': return {230, 0, 200};  // spring, elevator
        case U'H':
        case U'I': return {0, 200, 200};  // items
        default: break;
    }
    switch (doc.at(kBackground, line, column)) {
        case U'A': return {90, 60, 40};    // wall
        case U'C': return {60, 150, 40};   // ground
        case U'B': return {160, 120, 80};  // step wall
        case U'E':
        case U'F': return {120, 180, 80};  // slopes
        case U'G':
        case U'H':
        case U'I': return {255, 140, 0};  // arrows
        default: break;
    }
    return {205, 230, 255};  // sky
}

}  // namespace gridpen
