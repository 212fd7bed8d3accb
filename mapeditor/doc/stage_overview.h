// The whole stage at a glance: one colour per map cell, from what the cell does in play (ground, walls, goal,
// start, coins, springs, arrows, sky), for the window's overview in which a click scrolls the grid there.
#pragma once
#include "grid_view.h"
#include "map_data.h"

namespace gridpen {

// The part of the document the overview shows: lines 1 to the last end line, columns 1 to the used width.
struct OverviewSize {
    int lines = 0;
    int columns = 0;
};
OverviewSize overviewSize(const MapData& doc);

// The colour of document cell (line, column): the terrain's start and goal first, then the foreground's things,
// then the background's solid cells, slopes and arrows; sky otherwise.
Rgb overviewColour(const MapData& doc, int line, int column);

}  // namespace gridpen
