#include "map_grid.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace gridpen {

MapGrid::MapGrid(const Twips& twips, QWidget* parent) : QWidget(parent), twips_(twips) {
    backgrounds_.fill(palette().color(QPalette::Button));
    setMouseTracking(false);
    // A click moves the keyboard focus here, so Ctrl+Z after a stroke undoes the stroke rather than
    // the last edit in a text field.
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void MapGrid::setCell(int k, const QString& caption, const QColor& background) {
    captions_[static_cast<std::size_t>(k)] = caption;
    backgrounds_[static_cast<std::size_t>(k)] = background;
    update(cellRect(k));
}

void MapGrid::setCaption(int k, const QString& caption) {
    captions_[static_cast<std::size_t>(k)] = caption;
    update(cellRect(k));
}

// Cells are laid out in twips of the frame: a 200-twip margin, cells of (size - 400) / count less a
// 20-twip gap (at least one pixel), so the frame's grey shows evenly between them.
QRect MapGrid::cellRect(int k) const {
    const int i = k / kGridColumns;
    const int j = k % kGridColumns;
    const double margin = twips_.px(200);
    const double pitchX = (width() - 2 * margin) / kGridColumns;
    const double pitchY = (height() - 2 * margin) / kGridRows;
    const int gap = std::max(1, twips_.px(20));
    const int left = static_cast<int>(std::floor(margin + pitchX * j));
    const int top = static_cast<int>(std::floor(margin + pitchY * i));
    const int right = static_cast<int>(std::floor(margin + pitchX * (j + 1))) - gap;
    const int bottom = static_cast<int>(std::floor(margin + pitchY * (i + 1))) - gap;
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

int MapGrid::cellAt(QPoint p) const {
    const double margin = twips_.px(200);
    const double pitchX = (width() - 2 * margin) / kGridColumns;
    const double pitchY = (height() - 2 * margin) / kGridRows;
    if (pitchX <= 0 || pitchY <= 0) return -1;
    const int j = static_cast<int>(std::floor((p.x() - margin) / pitchX));
    const int i = static_cast<int>(std::floor((p.y() - margin) / pitchY));
    if (i < 0 || i >= kGridRows || j < 0 || j >= kGridColumns) return -1;
    const int k = i * kGridColumns + j;
    return cellRect(k).contains(p) ? k : -1;
}

void MapGrid::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    QFont cellFont = font();
    const QRect sample = cellRect(0);
    cellFont.setPixelSize(std::clamp(std::min(sample.width(), sample.height()) * 3 / 4, 6, 40));
    painter.setFont(cellFont);
    painter.setPen(palette().color(QPalette::ButtonText));
    for (int k = 0; k < kGridCells; ++k) {
        const QRect r = cellRect(k);
        if (!r.isValid() || !event->rect().intersects(r)) continue;
        painter.fillRect(r, backgrounds_[static_cast<std::size_t>(k)]);
        const QString& text = captions_[static_cast<std::size_t>(k)];
        if (!text.isEmpty() && text != QLatin1String(" ")) painter.drawText(r, Qt::AlignCenter, text);
    }
}

void MapGrid::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || stroking_) return;
    stroking_ = true;
    emit strokeStarted();
    lastPoint_ = event->position().toPoint();
    const int k = cellAt(lastPoint_);
    if (k >= 0) emit cellDraggedOver(k);
}

void MapGrid::mouseMoveEvent(QMouseEvent* event) {
    if (stroking_) passTo(event->position().toPoint());
}

void MapGrid::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !stroking_) return;
    stroking_ = false;
    emit strokeFinished();
}

// Reports every cell on the way from the last pointer position to p, the cell under p last.
void MapGrid::passTo(QPoint p) {
    const QPoint from = lastPoint_;
    lastPoint_ = p;
    const int steps = std::max(std::abs(p.x() - from.x()), std::abs(p.y() - from.y()));
    int previous = cellAt(from);
    for (int s = 1; s < steps; ++s) {
        const QPoint q(from.x() + (p.x() - from.x()) * s / steps, from.y() + (p.y() - from.y()) * s / steps);
        const int k = cellAt(q);
        if (k >= 0 && k != previous) emit cellDraggedOver(k);
        if (k >= 0) previous = k;
    }
    const int k = cellAt(p);
    if (k >= 0) emit cellDraggedOver(k);
}

}  // namespace gridpen
