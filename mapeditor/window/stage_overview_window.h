// "全体図": the whole stage in a small tool window beside the editor, one coloured dot per cell
// (stage_overview); the part the grid shows is outlined, and a click or drag scrolls the grid there.
#pragma once
#include <QImage>
#include <QRect>
#include <QWidget>

#include "map_data.h"

namespace gridpen {

class StageOverviewWindow : public QWidget {
    Q_OBJECT
public:
    explicit StageOverviewWindow(QWidget* parent);

    // Draws the document anew (after an edit, a read, a scroll).
    void showDocument(const MapData& doc);
    // The document cells the grid shows: x = first column, y = first line.
    void setView(const QRect& cells);
    const QImage& picture() const { return picture_; }  // one pixel per cell, column 1 / line 1 at 0,0
    // Where the picture is drawn, and the document cell under a point of the window (line 0 outside).
    QRect pictureArea() const;
    QPoint cellAt(QPoint p) const;  // x = column, y = line

signals:
    void cellChosen(int line, int column);
    void closed();  // by its own close button

protected:
    void closeEvent(QCloseEvent*) override;
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;

private:
    void choose(QPoint p);

    QImage picture_;
    QRect view_;
};

}  // namespace gridpen
