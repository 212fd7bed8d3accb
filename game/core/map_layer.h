// One layer of a stage map: rows of cell characters, row 1 first. Rows grow with the file, so a map
// of any depth loads; a row or column outside the stored ones reads as a blank cell.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace hop4 {

// Int(v / 32) for map pixels: the next whole number downwards, also for negative values.
constexpr int32_t CellIndex(int32_t pixel) { return pixel >= 0 ? pixel / 32 : -((-pixel + 31) / 32); }

class MapLayer {
public:
    // Forgets every row (a new stage starts empty).
    void clear();
    // Adds the next row (from file column 4 to the end of the line, the terminator included).
    void append(const std::u32string& row);

    // Rows stored, the end row included.
    int32_t rows() const { return static_cast<int32_t>(raw_.size()); }
    // Characters of row k (1-based); 0 for a row that is not stored.
    int32_t length(int32_t k) const;
    // Row k as stored, UTF-8; "" for a row that is not stored.
    std::string rowText(int32_t k) const;

    // The upper-cased character of column c, row r (both 1-based); U' ' outside the stored cells.
    char32_t cell(int32_t c, int32_t r) const;
    // The cell that holds map pixel (x, y): column Int(x / 32), row Int(y / 32).
    char32_t cellAt(int32_t x, int32_t y) const { return cell(CellIndex(x), CellIndex(y)); }
    // Replaces one stored cell (a coin or an item taken); does nothing outside the stored cells.
    void setCell(int32_t c, int32_t r, char32_t ch);

private:
    std::vector<std::u32string> raw_;    // as read
    std::vector<std::u32string> upper_;  // upper-cased copy the game compares against
};

}  // namespace hop4
