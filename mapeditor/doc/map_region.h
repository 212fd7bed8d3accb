// Rectangles of cells: copy, cut, paste and fill on the current layer or all three, and making or taking room
// by whole columns (all three layers together, so they stay aligned) and rows (one layer). Every command
// appends the cells it changes to a ChangeLog, so the window records each one as a single undoable step.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "map_data.h"

namespace gridpen {

// Document cells from (firstLine, firstColumn) to (lastLine, lastColumn), both corners included.
struct CellRect {
    int firstLine;
    int firstColumn;
    int lastLine;
    int lastColumn;
    int height() const { return lastLine - firstLine + 1; }
    int width() const { return lastColumn - firstColumn + 1; }
    friend bool operator==(const CellRect&, const CellRect&) = default;
};

// The rectangle spanned by two corner cells in any order, cut to the document; empty when it lies outside.
std::optional<CellRect> spanOf(int line1, int column1, int line2, int column2);

// Which layers a region command works on: one layer (1..3), or all three (kAllLayers).
constexpr int kAllLayers = 0;

// Copied cells: one block of `height` rows of `width` characters per layer copied (one, or three in the order
// terrain, background, foreground).
struct CellBlock {
    int width = 0;
    int height = 0;
    bool allLayers = false;
    std::vector<std::vector<std::u32string>> layers;  // [layer][row]
    friend bool operator==(const CellBlock&, const CellBlock&) = default;
};

CellBlock copyRegion(const MapData& doc, int layers, const CellRect& rect);
// Blanks the rectangle (cut is copy, then this).
void clearRegion(MapData& doc, int layers, const CellRect& rect, ChangeLog* log);
// Every cell of the rectangle becomes `letter`.
void fillRegion(MapData& doc, int layers, const CellRect& rect, char32_t letter, ChangeLog* log);
// Puts the block with its top-left cell at (line, column): a block of one layer into `layer`, a block of all
// three into all three. Cells that fall outside the document are dropped; gives how many were dropped.
int pasteBlock(MapData& doc, int layer, const CellBlock& block, int line, int column, ChangeLog* log);

// The block as text for the clipboard, and back. The text's first line names the format, the layers and the
// size; one line per row follows, layer after layer. Other text (a plain text's lines) reads as a block of one
// layer, each line a row, so cells typed elsewhere can be pasted too.
std::string blockText(const CellBlock& block);
std::optional<CellBlock> blockFromText(std::string_view text);
extern const char* const kBlockMimeType;

// Columns: `count` blank columns are put in before `column` in every line from 2 to 999 of all three layers
// (the header lines keep their text), or `count` columns from `column` on are taken out, the rest moving
// left. Only map columns (4 and on) move. Refused (false, nothing changed, `why` set) when a written cell
// would be pushed past column 1000 or the column is a mark column.
bool insertColumns(MapData& doc, int column, int count, ChangeLog* log, std::string* why = nullptr);
bool deleteColumns(MapData& doc, int column, int count, ChangeLog* log, std::string* why = nullptr);

// Rows of one layer: `count` blank lines put in before `line`, or `count` lines from `line` on taken out, the
// lines below moving up (the end line moves with its row). Line 1, the header, never moves. Refused when a
// written line would be pushed past line 999.
bool insertRows(MapData& doc, int layer, int line, int count, ChangeLog* log, std::string* why = nullptr);
bool deleteRows(MapData& doc, int layer, int line, int count, ChangeLog* log, std::string* why = nullptr);
// The same in all three layers together, so they stay aligned; refused in all when refused in one.
bool insertRowsInAllLayers(MapData& doc, int line, int count, ChangeLog* log, std::string* why = nullptr);
bool deleteRowsInAllLayers(MapData& doc, int line, int count, ChangeLog* log, std::string* why = nullptr);

}  // namespace gridpen
