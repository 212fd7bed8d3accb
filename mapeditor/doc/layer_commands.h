// The two commands that derive one layer from another: "on" copies the terrain's walls into the
// background, "オート" finishes a background drawn with walls and brings the terrain into line with it.
// Both change only the document in memory; every changed cell is appended to `log` when given.
#pragma once
#include "map_data.h"

namespace gridpen {

// "on": from line 1 down to the terrain's end line (line 999 without one), columns 4..UsedWidth:
// a terrain "A" puts "A" into the background, a terrain blank puts a blank; other letters leave it.
void CopyTerrainWalls(MapData& doc, ChangeLog* log = nullptr);

// "オート", three passes that each stop after the terrain's end line:
//  1. lines 2..998, columns 5..W-1: the top "A" of every vertical run in the background becomes ground "C";
//  2. lines 2..998, columns 5..W-1: a blank background cell on ground becomes "E" (wall or ground to
//     its right), else "F" (wall or ground to its left), else grass "D";
//  3. lines 1..999, columns 5..W: a terrain blank or "A" takes the background's "A", "B", "C" or blank.
// W is UsedWidth, taken once before the first pass.
void AutoFill(MapData& doc, ChangeLog* log = nullptr);

}  // namespace gridpen
