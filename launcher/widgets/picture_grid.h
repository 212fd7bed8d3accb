// Image3 of the picture menu: six display images in a 300 x 200 unit system spanning the widget, each
// stretching its picture to its 100 x 100 cell. Painted in one widget; a cell without a picture shows
// the window's background.
#pragma once
#include <QColor>
#include <QFont>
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
    // What lies inside the frame of a cell: a labelled cell shows its picture and label there while framed.
    static QRect frameInside(const QRect& cell);
    // Where a cell's picture and its label go (the label's rectangle is empty for an unlabelled cell): the
    // label takes the bottom fifth, inside the frame while the cell is framed.
    struct CellLayout {
        QRect picture;
        QRect label;
    };
    static CellLayout layout(const QRect& cell, bool labelled, bool framed);
    // The font (bold, in pixels) and wrapping a label is written with in `area`, at most `largest` pixels high.
    struct LabelText {
        QFont font;
        int flags;  // 0 for one line, or Qt::TextWordWrap (between words, and between Japanese characters)
    };
    static LabelText fitLabel(QFont font, const QString& label, const QRect& area, int largest);

    QRect pixelRect(int k) const;
    // Where the picture menu places cell k: items 1, 2, 3 in the top row, 4, 5, 6 below, each 100 x 100.
    static QRectF cellUnits(int k) { return cellUnits(k, 3, 2); }
    // The same on a grid of `columns` × `rows` cells, numbered row by row (picture_layout.h).
    static QRectF cellUnits(int k, int columns, int rows);
    // The bottom fifth of a cell, where its label goes when it is not framed.
    static QRect labelArea(const QRect& cell);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    std::array<Cell, kCells> cells_;
};
