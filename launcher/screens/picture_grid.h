// Image3 of the picture menu: six display images in a 300 x 200 unit system spanning the widget, each
// stretching its picture to its 100 x 100 cell. Painted in one widget; a cell without a picture shows
// the window's background.
#pragma once
#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <array>

class PictureGrid : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCells = 6;

    explicit PictureGrid(QWidget* parent);

    struct Cell {
        QRectF units;  // in the 300 x 200 system
        QImage picture;
        bool visible = false;
        QColor frame;     // a thick frame around the cell while set (valid)
        double hold = 0;  // how far a button's hold has come, 0 to 1, shown filling the cell from below
        QString label;    // written under the picture (across the cell where there is no picture); "" for none
    };
    // Element k (1 to 6) of Image3.
    Cell& cell(int k) { return cells_[static_cast<size_t>(k - 1)]; }
    const Cell& cell(int k) const { return cells_[static_cast<size_t>(k - 1)]; }
    // Shows `picture` in cell k and repaints that cell only.
    void setPicture(int k, const QImage& picture);
    // Frames cell k in `colour` (an invalid colour: no frame) and repaints it.
    void setFrame(int k, const QColor& colour);
    void setHold(int k, double fraction);
    // The frame's width in pixels for a cell of this size: thick enough to be seen from across a room.
    static int frameWidth(const QRect& cell);

    QRect pixelRect(int k) const;
    // Where the picture menu places cell k: items 1, 2, 3 in the top row, 4, 5, 6 below, each 100 x 100.
    static QRectF cellUnits(int k) { return cellUnits(k, 3, 2); }
    // The same on a grid of `columns` × `rows` cells, numbered row by row (picture_layout.h).
    static QRectF cellUnits(int k, int columns, int rows);
    // Where a labelled cell's picture and its label go: the label takes the bottom fifth.
    static QRect pictureArea(const QRect& cell, bool labelled);
    static QRect labelArea(const QRect& cell);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    std::array<Cell, kCells> cells_;
};
