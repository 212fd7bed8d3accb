// Why the hero got no further: the map as it was checked, read around the place the check found (the farthest
// place a stage that cannot be finished lets the hero reach, or where a trap holds it). Each finding names its
// cause and its cell, numbered as the game and the check number cells: col = map column (file column - 3),
// row = map row (line - 1).
#pragma once
#include <string>
#include <vector>

#include "map_data.h"

namespace gridpen {

// How far play lets the hero go in a map: the game stops scrolling 7 columns before the map's right end and
// keeps the hero 2 rows above its bottom row.
struct HeroReach {
    int lastCol = 0;  // the hero's x never passes this column
    int lastRow = 0;  // nor its y this row
    int mapCols = 0;  // map columns (the file's width less the mark columns)
};
HeroReach heroReach(const MapData& doc);

struct CheckFinding {
    enum class Cause {
        GoalPassed,      // the hero got past a goal's column without touching the goal
        MapEnd,          // the place is at the scroll limit before the map's right end
        GoalOutOfReach,  // a goal lies right of where the hero can go
        MapBottom,       // the hero fell to the map's bottom
        Pit,             // walls on both sides, too high to leave
        Wall,            // a wall right ahead, too high to climb
    };
    Cause cause;
    int col = 0;
    int row = 0;
    int size = 0;  // columns left to the map's end, or the height of the wall or the pit's side
};

// The findings at place (col, row), most telling first; empty when the map shows nothing there.
std::vector<CheckFinding> explainPlace(const MapData& doc, int col, int row);

// One finding as the check's answer says it (UTF-8).
std::string findingText(const CheckFinding& finding);

}  // namespace gridpen
