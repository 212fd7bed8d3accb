// The grid of map cells, painted in one widget. At 100 % it holds 40 x 20 cells that fill the frame; zoom makes
// the cells larger or smaller, so more or fewer of them fit (80 x 40 at 50 %, 10 x 5 at 400 %). Cell k =
// columns() * row + column. Each cell keeps its own caption and background colour until they are set again, so
// painting can change captions while colours wait for the next redraw. Pressing the left button starts a
// stroke; every cell the pointer passes while the button is held (also those between two mouse positions of a
// fast move) is reported with cellDraggedOver(k). A press with Shift held, or any press in select mode, drags a
// selection instead (selectionDragged(k) for the cell under the pointer). The wheel scrolls (Shift+wheel
// sideways) and Ctrl+wheel zooms about the pointer; both are reported to the window, which owns the view and
// the scroll bars.
#pragma once
#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <vector>

#include "twips.h"

namespace gridpen {

class CellPainter;

class MapGrid : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMinZoom = 50;
    static constexpr int kMaxZoom = 400;
    static constexpr int kWheelLines = 3;  // lines (or columns) one notch of the wheel scrolls

    explicit MapGrid(const Twips& twips, QWidget* parent = nullptr);

    // Zoom in percent, kept within kMinZoom..kMaxZoom; changing it changes the number of cells (layoutChanged
    // is emitted and every caption and colour is to be set again).
    void setZoom(int percent);
    int zoom() const { return zoom_; }
    // The next zoom step up (steps > 0) or down; stays at the ends.
    static int zoomStep(int percent, int steps);

    int columns() const { return columns_; }
    int rows() const { return rows_; }
    int cellCount() const { return columns_ * rows_; }

    void setCell(int k, const QString& caption, const QColor& background);
    void setCaption(int k, const QString& caption);
    QString caption(int k) const { return captions_[static_cast<std::size_t>(k)]; }
    QColor background(int k) const { return backgrounds_[static_cast<std::size_t>(k)]; }

    // A cell drawn with a thick outline (the place a check reports); -1 for none.
    void setMarkedCell(int k);
    int markedCell() const { return marked_; }

    // The map's right end: grid columns from `outside` on lie past the map's last column (hatched, a line where
    // the map ends), and play keeps the hero from going right of grid column `reach` (a dashed line after it).
    // Columns outside the grid draw nothing.
    void setMapEnd(int outside, int reach);
    int mapEndColumn() const { return outside_; }
    int reachColumn() const { return reach_; }

    // The selected cells, grid rows and columns from `first` to `last` (both included, either may lie outside
    // the grid); an empty rectangle for none.
    void setSelection(const QRect& cells);
    QRect selection() const { return selection_; }
    // Plain presses select instead of painting.
    void setSelectMode(bool on) { selectMode_ = on; }

    // Stamp mode: a block of `size` cells (its captions row by row) is previewed with its top left under the
    // pointer, and a left press reports stampPlaced(k) instead of painting. An empty size ends it.
    void setStamp(QSize size, const QStringList& captions);
    bool stamping() const { return !stampSize_.isEmpty(); }

    // Draws extra content into every cell under its caption; null for none. Not owned.
    void setCellPainter(CellPainter* painter);
    // Whether the captions are drawn (over a cell painter's content they can be hidden).
    void setCaptionsShown(bool shown);
    bool captionsShown() const { return captionsShown_; }

    // Where cell k lies in this widget (the frame's coordinates), and the cell under a point (-1 for none).
    // Every pixel of cellRect(k) gives k back; the gaps between cells belong to no cell.
    QRect cellRect(int k) const;
    int cellAt(QPoint p) const;
    // The cell under the pointer while it is over the grid, -1 otherwise.
    int pointerCell() const { return pointerCell_; }

signals:
    void strokeStarted();
    void cellDraggedOver(int k);
    void strokeFinished();
    void pointerCellChanged(int k);  // -1 when the pointer leaves the cells
    void wheelScrolled(int columns, int lines);
    void zoomStepped(int steps, QPoint at);  // Ctrl+wheel at a point: positive zooms in
    void selectionStarted(int k);
    void selectionDragged(int k);
    void selectionFinished();
    void stampPlaced(int k);
    void layoutChanged();  // the number of cells changed

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void leaveEvent(QEvent*) override;
    void wheelEvent(QWheelEvent*) override;

private:
    // Cell edges in pixels: column j spans [left(j), left(j + 1) - gap), the same rounding for drawing and for
    // finding the cell under a point.
    double margin() const;
    double pitchX() const;
    double pitchY() const;
    int edgeX(int j) const;
    int edgeY(int i) const;
    int gap() const;
    QRect innerArea() const;
    void passTo(QPoint p);
    void setPointerCell(int k);

    Twips twips_;
    int zoom_ = 100;
    int columns_ = 40;
    int rows_ = 20;
    std::vector<QString> captions_;
    std::vector<QColor> backgrounds_;
    int marked_ = -1;
    int outside_ = 1 << 20;
    int reach_ = 1 << 20;
    CellPainter* cellPainter_ = nullptr;
    bool captionsShown_ = true;
    bool stroking_ = false;
    bool selecting_ = false;
    bool selectMode_ = false;
    QRect selection_;
    QSize stampSize_;
    QStringList stampCaptions_;
    QPoint lastPoint_;
    int pointerCell_ = -1;
    int wheelRemainderX_ = 0;
    int wheelRemainderY_ = 0;
    int zoomRemainder_ = 0;
};

}  // namespace gridpen
