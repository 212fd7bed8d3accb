// The 40 x 20 grid of map cells, painted in one widget. Each cell keeps its own caption and background
// colour until they are set again, so painting can change captions while colours wait for the next redraw.
// Pressing the left button starts a stroke; every cell the pointer passes while the button is held
// (also those between two mouse positions of a fast move) is reported with cellDraggedOver(k).
#pragma once
#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>
#include <array>

#include "grid_view.h"
#include "twips.h"

namespace gridpen {

class MapGrid : public QWidget {
    Q_OBJECT
public:
    explicit MapGrid(const Twips& twips, QWidget* parent = nullptr);

    void setCell(int k, const QString& caption, const QColor& background);
    void setCaption(int k, const QString& caption);
    QString caption(int k) const { return captions_[static_cast<std::size_t>(k)]; }
    QColor background(int k) const { return backgrounds_[static_cast<std::size_t>(k)]; }

    // Where cell k lies in this widget (the frame's coordinates), and the cell under a point (-1 for none).
    QRect cellRect(int k) const;
    int cellAt(QPoint p) const;

signals:
    void strokeStarted();
    void cellDraggedOver(int k);
    void strokeFinished();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    void passTo(QPoint p);

    Twips twips_;
    std::array<QString, kGridCells> captions_;
    std::array<QColor, kGridCells> backgrounds_;
    bool stroking_ = false;
    QPoint lastPoint_;
};

}  // namespace gridpen
