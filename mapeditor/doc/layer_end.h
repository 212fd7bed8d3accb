// A layer ends at its end line (column 2 holds "E"); the lines after it are never written. An edit that puts
// cells there would look saved while it is not, so the end mark follows such an edit down.
#pragma once
#include <string>

#include "map_data.h"
#include "outcome.h"

namespace gridpen {

// The first line of `layer` whose column 2 holds "E"; 0 when there is none (then all 999 lines are written).
int layerEndLine(const MapData& doc, int layer);

// After an edit (`changes`, already applied): in every layer the edit wrote a non-blank cell below the end
// line, the end mark moves down to the lowest such line, and the move is appended to `changes`, so that it is
// undone with the edit. Fails, moving nothing, when that line's column 2 holds another mark (the end mark
// cannot be put there); the caller then takes the edit back.
Outcome moveEndMarksBelowEdits(MapData& doc, ChangeLog& changes);

}  // namespace gridpen
