// The one map document of the editor: three layers of 999 lines, every line 1000 characters wide.
// Columns count characters (a double-byte character is one column) and start at 1; columns 1 to 3
// carry the row marks, map cells begin at column 4. Line 1 of a layer is its header line.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gridpen {

constexpr int kLayerCount = 3;  // 1 terrain, 2 background, 3 foreground
#ifdef GRIDPEN_SMALL_DOCUMENT
// Only the fuzz target's copy of this library: a small document, so that inputs of a few hundred bytes reach
// every limit of the format (the layer that runs out of lines, the line cut at the last column) and one input
// costs microseconds instead of writing 3 x 999 lines. The editor's document is always the size below.
constexpr int kLineCount = 24;
constexpr int kColumnCount = 40;
#else
constexpr int kLineCount = 999;     // lines 1..999 of a layer (line 0 exists but is never used)
constexpr int kColumnCount = 1000;  // columns 1..1000 of a line
#endif

constexpr int kTerrain = 1;
constexpr int kBackground = 2;
constexpr int kForeground = 3;

// One cell changed by an edit, kept so the edit can be undone and redone.
struct CellChange {
    int layer;
    int line;
    int column;
    char32_t before;
    char32_t after;
};
using ChangeLog = std::vector<CellChange>;

class MapData {
public:
    MapData();

    // Every line 0..999 of layers 1..3 becomes 1000 blanks.
    void clear();

    static bool inDocument(int line, int column) {
        return line >= 1 && line <= kLineCount && column >= 1 && column <= kColumnCount;
    }

    // The character at (layer, line, column); a blank outside lines 0..999 or columns 1..1000.
    char32_t at(int layer, int line, int column) const;

    // Sets one character inside the document (ignored outside it); a change is appended to `log` when given.
    void put(int layer, int line, int column, char32_t c, ChangeLog* log = nullptr);

    // The whole line, always 1000 characters.
    std::u32string_view line(int layer, int line) const;

    // Replaces the line by `text`, padded with blanks or cut to 1000 characters.
    void setLine(int layer, int line, std::u32string_view text);

    // The line without its trailing blanks.
    std::u32string_view trimmedLine(int layer, int line) const;

private:
    char32_t* row(int layer, int line) { return cells_.data() + index(layer, line); }
    const char32_t* row(int layer, int line) const { return cells_.data() + index(layer, line); }
    static std::size_t index(int layer, int line) {
        return (static_cast<std::size_t>(layer - 1) * (kLineCount + 1) + static_cast<std::size_t>(line)) * kColumnCount;
    }

    std::size_t lineIndex(int layer, int line) const {
        return static_cast<std::size_t>(layer - 1) * (kLineCount + 1) + static_cast<std::size_t>(line);
    }

    std::vector<char32_t> cells_;
    // Per line, a column count past which the line holds only blanks (the trimmed length or more): clearing,
    // trimming and UsedWidth then cost what the document holds, not its full 3 million cells.
    std::vector<uint16_t> filled_;
};

// The document's procedures under the names the editor's windows and tools use.
void MapClear(MapData& doc);

// The largest length, trailing blanks not counted, of any line 1..999 of the three layers
// (lines after an end line count too).
int UsedWidth(const MapData& doc);

// Puts back the cells `changes` changed, last change first.
void takeBack(MapData& doc, const ChangeLog& changes);

// True when column 2 of the line holds the end mark "E" (exactly upper case).
bool isEndLine(const MapData& doc, int layer, int line);

}  // namespace gridpen
