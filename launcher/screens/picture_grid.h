// Image3 of the picture menu: six display images in a 300 x 200 unit system spanning the widget, each
// stretching its picture to its 100 x 100 cell. Painted in one widget; a cell without a picture shows
// the window's background.
#pragma once
#include <QImage>
#include <QRectF>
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
    };
    // Element k (1 to 6) of Image3.
    Cell& cell(int k) { return cells_[static_cast<size_t>(k - 1)]; }
    const Cell& cell(int k) const { return cells_[static_cast<size_t>(k - 1)]; }
    // Shows `picture` in cell k and repaints that cell only.
    void setPicture(int k, const QImage& picture);

    QRect pixelRect(int k) const;
    // Where the picture menu places cell k: items 1, 2, 3 in the top row, 4, 5, 6 below, each 100 x 100.
    static QRectF cellUnits(int k) { return QRectF(100.0 * ((k - 1) % 3), 100.0 * ((k - 1) / 3), 100, 100); }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    std::array<Cell, kCells> cells_;
};
