// What the 40 x 20 grid shows: which document cell sits under a grid cell, its caption and tint,
// the scroll ranges, the palettes and the window caption written while painting. No widgets here.
#pragma once
#include <string>
#include <vector>

#include "map_data.h"

namespace gridpen {

constexpr int kGridRows = 20;
constexpr int kGridColumns = 40;
constexpr int kGridCells = kGridRows * kGridColumns;  // cell k = 40 * row + column

// Document position of grid cell k with the view origin (viewX, viewY) in its top-left cell, for a grid
// `columns` cells wide (40 at 100 %; zoom changes it).
struct CellPosition {
    int line;
    int column;
};
inline CellPosition cellPosition(int k, int viewX, int viewY, int columns = kGridColumns) {
    return {viewY + k / columns, viewX + k % columns};
}

// Background tints of the grid cells; the rest show the system's button face.
enum class CellTint { ButtonFace, Red, Blue, DarkRed, BrightRed };

struct Rgb {
    int red, green, blue;
};
Rgb tintColour(CellTint tint);  // not for ButtonFace

// Tint of a document cell in the view of `layer`; always decided by the terrain layer:
// terrain view: the start cell (column 11 of a line marked "A" in column 2) red, goal digits blue;
// background and foreground views: terrain "A" red, "B" dark red, "C" bright red.
// Positions outside the document have no tint.
CellTint cellTint(const MapData& doc, int layer, int line, int column);

// The caption of a grid cell: the document's character there (a kept byte that is not Shift-JIS as U+FFFD),
// nothing outside the document.
std::u32string cellCaption(const MapData& doc, int layer, int line, int column);

// The scroll ranges: the width and the last line of the layers walked down to their end lines.
struct ScrollRanges {
    int lastLine;  // the end line of the last layer that has one; 999 when none has
    int width;     // longest line walked, trailing blanks not counted
};
ScrollRanges scrollRanges(const MapData& doc);

// Palette of a layer: the first character of an entry is painted, the rest labels it.
const std::vector<std::string>& palette(int layer);
extern const char* const kBlankEntry;  // "  空白", the first entry of every palette

// What a palette letter does in play, for its tooltip (UTF-8); a digit in the terrain is a goal.
std::string letterMeaning(int layer, char32_t letter);

// Where a document cell lies, in the one numbering the window, the check and hop4 --start share: a map cell
// as "マス 12,5" (the game's column and row), a cell of the mark columns or the header line as such.
std::string cellPlaceText(int line, int column);

// The terrain cell the game numbers (col, row) lies at document column col + 3 (map cells begin at
// column 4) of line row + 1 (line 1 is the header).
inline CellPosition documentCellOfGameCell(int col, int row) { return {row + 1, col + 3}; }

}  // namespace gridpen
