// A layer drawn inside grid cells, under the caption: the grid asks it for every cell it paints. The grid
// itself draws only the cell's background colour and its caption; anything else a cell should show (pictures of
// the stage, say) is a CellPainter given to MapGrid::setCellPainter.
#pragma once
#include <QRect>

class QPainter;

namespace gridpen {

class CellPainter {
public:
    virtual ~CellPainter() = default;
    // Draws into `cell` (already filled with the cell's background) for grid cell k.
    virtual void paintCell(QPainter& painter, const QRect& cell, int k) = 0;
};

}  // namespace gridpen
