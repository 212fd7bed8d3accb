#include "map_grid.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <array>
#include <cmath>

#include "cell_painter.h"
#include "grid_view.h"

namespace gridpen {
namespace {

constexpr std::array<int, 9> kZoomSteps{50, 67, 75, 100, 125, 150, 200, 300, 400};
constexpr int kWheelNotch = 120;  // angle delta of one notch, in eighths of a degree

}  // namespace

MapGrid::MapGrid(const Twips& twips, QWidget* parent) : QWidget(parent), twips_(twips) {
    captions_.resize(static_cast<std::size_t>(cellCount()));
    backgrounds_.assign(static_cast<std::size_t>(cellCount()), palette().color(QPalette::Button));
    // The pointer's cell is followed also without a button held (the window shows it in its caption).
    setMouseTracking(true);
    // A click moves the keyboard focus here, so Ctrl+Z after a stroke undoes the stroke rather than the last
    // edit in a text field.
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

int MapGrid::zoomStep(int percent, int steps) {
    int index = 0;
    while (index + 1 < static_cast<int>(kZoomSteps.size()) &&
           kZoomSteps[static_cast<std::size_t>(index + 1)] <= percent)
        ++index;
    // A percent between two steps counts as the lower one when zooming in, the upper one when zooming out.
    if (steps < 0 && kZoomSteps[static_cast<std::size_t>(index)] < percent) ++index;
    index = std::clamp(index + steps, 0, static_cast<int>(kZoomSteps.size()) - 1);
    return kZoomSteps[static_cast<std::size_t>(index)];
}

void MapGrid::setZoom(int percent) {
    percent = std::clamp(percent, kMinZoom, kMaxZoom);
    if (percent == zoom_) return;
    zoom_ = percent;
    // The cells that fit the frame's width and height at this zoom; a last one that fits only in part is shown
    // in part.
    columns_ = static_cast<int>(std::ceil(kGridColumns * 100.0 / zoom_ - 1e-9));
    rows_ = static_cast<int>(std::ceil(kGridRows * 100.0 / zoom_ - 1e-9));
    captions_.assign(static_cast<std::size_t>(cellCount()), QString());
    backgrounds_.assign(static_cast<std::size_t>(cellCount()), palette().color(QPalette::Button));
    marked_ = -1;
    stroking_ = false;
    selecting_ = false;
    pointerCell_ = -1;
    update();
    emit layoutChanged();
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

void MapGrid::setMapEnd(int outside, int reach) {
    if (outside == outside_ && reach == reach_) return;
    outside_ = outside;
    reach_ = reach;
    update();
}

void MapGrid::setMarkedCell(int k) {
    if (k == marked_) return;
    if (marked_ >= 0) update(cellRect(marked_).adjusted(-3, -3, 3, 3));
    marked_ = k;
    if (marked_ >= 0) update(cellRect(marked_).adjusted(-3, -3, 3, 3));
}

void MapGrid::setCellPainter(CellPainter* painter) {
    if (painter == cellPainter_) return;
    cellPainter_ = painter;
    update();
}

void MapGrid::setCaptionsShown(bool shown) {
    if (shown == captionsShown_) return;
    captionsShown_ = shown;
    update();
}

// Cells are laid out in twips of the frame: a 200-twip margin, cells of (size - 400) / 40 across and (size -
// 400) / 20 down at 100 %, less a 20-twip gap (at least one pixel), so the frame's grey shows evenly between
// them.
double MapGrid::margin() const { return twips_.px(200); }
double MapGrid::pitchX() const { return (width() - 2 * margin()) / kGridColumns * zoom_ / 100.0; }
double MapGrid::pitchY() const { return (height() - 2 * margin()) / kGridRows * zoom_ / 100.0; }
int MapGrid::edgeX(int j) const { return static_cast<int>(std::floor(margin() + pitchX() * j)); }
int MapGrid::edgeY(int i) const { return static_cast<int>(std::floor(margin() + pitchY() * i)); }
int MapGrid::gap() const { return std::max(1, twips_.px(20)); }

// The area inside the margin; cells are cut off at its edges.
QRect MapGrid::innerArea() const {
    const int m = static_cast<int>(std::floor(margin()));
    const int right = static_cast<int>(std::floor(width() - margin()));
    const int bottom = static_cast<int>(std::floor(height() - margin()));
    return QRect(QPoint(m, m), QPoint(right - 1, bottom - 1));
}

QRect MapGrid::cellRect(int k) const {
    const int i = k / columns_;
    const int j = k % columns_;
    const QRect whole(QPoint(edgeX(j), edgeY(i)), QPoint(edgeX(j + 1) - gap() - 1, edgeY(i + 1) - gap() - 1));
    return whole.intersected(innerArea());
}

int MapGrid::cellAt(QPoint p) const {
    if (pitchX() <= 0 || pitchY() <= 0 || !innerArea().contains(p)) return -1;
    // The division gives the cell or its neighbour (the edges are rounded down); the edges decide.
    int j = static_cast<int>(std::floor((p.x() - margin()) / pitchX()));
    int i = static_cast<int>(std::floor((p.y() - margin()) / pitchY()));
    while (j > 0 && p.x() < edgeX(j)) --j;
    while (p.x() >= edgeX(j + 1)) ++j;
    while (i > 0 && p.y() < edgeY(i)) --i;
    while (p.y() >= edgeY(i + 1)) ++i;
    if (i < 0 || i >= rows_ || j < 0 || j >= columns_) return -1;
    if (p.x() >= edgeX(j + 1) - gap() || p.y() >= edgeY(i + 1) - gap()) return -1;  // in the gap
    return i * columns_ + j;
}

void MapGrid::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    QFont cellFont = font();
    const QRect sample = cellRect(0);
    cellFont.setPixelSize(std::clamp(std::min(sample.width(), sample.height()) * 3 / 4, 6, 80));
    painter.setFont(cellFont);
    const QColor text = palette().color(QPalette::ButtonText);
    for (int k = 0; k < cellCount(); ++k) {
        const QRect r = cellRect(k);
        if (!r.isValid() || !event->rect().intersects(r)) continue;
        painter.fillRect(r, backgrounds_[static_cast<std::size_t>(k)]);
        if (cellPainter_) {
            painter.save();
            painter.setClipRect(r);
            cellPainter_->paintCell(painter, r, k);
            painter.restore();
        }
        const QString& caption = captions_[static_cast<std::size_t>(k)];
        if (captionsShown_ && !caption.isEmpty() && caption != QLatin1String(" ")) {
            if (cellPainter_) {  // a light edge keeps the letter readable over pictures
                painter.setPen(Qt::white);
                painter.drawText(r.translated(1, 1), Qt::AlignCenter, caption);
            }
            painter.setPen(text);
            painter.drawText(r, Qt::AlignCenter, caption);
        }
    }
    if (outside_ >= 0 && outside_ < columns_) {
        // Past the map's last column: hatched, with a solid line where the map ends.
        const QRect first = cellRect(outside_);
        const QRect past(QPoint(first.left(), 0), QPoint(width(), height()));
        painter.fillRect(past, QBrush(QColor(60, 60, 60, 150), Qt::BDiagPattern));
        painter.setPen(QPen(QColor(40, 40, 40), 3));
        painter.drawLine(first.left() - 2, 0, first.left() - 2, height());
    }
    if (reach_ >= 0 && reach_ < columns_) {
        // Play stops scrolling here: the hero never gets further right.
        const int x = cellRect(reach_).right() + 2;
        painter.setPen(QPen(QColor(230, 120, 0), 2, Qt::DashLine));
        painter.drawLine(x, 0, x, height());
    }
    if (!selection_.isEmpty()) {
        // The selected cells under a light blue wash, outlined.
        const QRect first = cellRect(std::clamp(selection_.top(), 0, rows_ - 1) * columns_ +
                                     std::clamp(selection_.left(), 0, columns_ - 1));
        const QRect last = cellRect(std::clamp(selection_.bottom(), 0, rows_ - 1) * columns_ +
                                    std::clamp(selection_.right(), 0, columns_ - 1));
        const bool visible = selection_.right() >= 0 && selection_.bottom() >= 0 && selection_.left() < columns_ &&
                             selection_.top() < rows_;
        if (visible) {
            const QRect area = first.united(last).adjusted(-1, -1, 1, 1);
            painter.fillRect(area, QColor(40, 110, 230, 70));
            painter.setPen(QPen(QColor(20, 70, 200), 2, Qt::DashLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(area);
        }
    }
    if (stamping() && pointerCell_ >= 0 && pointerCell_ < cellCount()) {
        // The block the next press puts down, its top left under the pointer.
        const int top = pointerCell_ / columns_;
        const int left = pointerCell_ % columns_;
        const int bottom = std::min(rows_, top + stampSize_.height()) - 1;
        const int right = std::min(columns_, left + stampSize_.width()) - 1;
        for (int i = top; i <= bottom; ++i) {
            for (int j = left; j <= right; ++j) {
                const QRect r = cellRect(i * columns_ + j);
                painter.fillRect(r, QColor(255, 170, 0, 120));
                const int n = (i - top) * stampSize_.width() + (j - left);
                const QString caption = n < stampCaptions_.size() ? stampCaptions_[n] : QString();
                if (!caption.isEmpty() && caption != QLatin1String(" ")) {
                    painter.setPen(QColor(120, 60, 0));
                    painter.drawText(r, Qt::AlignCenter, caption);
                }
            }
        }
        painter.setPen(QPen(QColor(220, 110, 0), 2, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(
            cellRect(top * columns_ + left).united(cellRect(bottom * columns_ + right)).adjusted(-1, -1, 1, 1));
    }
    if (marked_ >= 0 && marked_ < cellCount()) {
        painter.setPen(QPen(QColor(0, 160, 0), 3));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(cellRect(marked_).adjusted(-1, -1, 1, 1));
    }
}

void MapGrid::setStamp(QSize size, const QStringList& captions) {
    stampSize_ = size;
    stampCaptions_ = captions;
    update();
}

void MapGrid::setSelection(const QRect& cells) {
    if (cells == selection_) return;
    selection_ = cells;
    update();
}

void MapGrid::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || stroking_ || selecting_) return;
    if (stamping()) {
        const int k = cellAt(event->position().toPoint());
        if (k >= 0) emit stampPlaced(k);
        return;
    }
    if (selectMode_ || (event->modifiers() & Qt::ShiftModifier)) {
        const int k = cellAt(event->position().toPoint());
        if (k < 0) return;
        selecting_ = true;
        emit selectionStarted(k);
        return;
    }
    stroking_ = true;
    emit strokeStarted();
    lastPoint_ = event->position().toPoint();
    const int k = cellAt(lastPoint_);
    if (k >= 0) emit cellDraggedOver(k);
}

void MapGrid::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (stroking_) passTo(p);
    if (selecting_) {
        const int k = cellAt(p);
        if (k >= 0) emit selectionDragged(k);
    }
    setPointerCell(cellAt(p));
}

void MapGrid::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && selecting_) {
        selecting_ = false;
        emit selectionFinished();
        return;
    }
    if (event->button() != Qt::LeftButton || !stroking_) return;
    stroking_ = false;
    emit strokeFinished();
}

void MapGrid::leaveEvent(QEvent*) { setPointerCell(-1); }

void MapGrid::setPointerCell(int k) {
    if (k == pointerCell_) return;
    pointerCell_ = k;
    if (stamping()) update();  // the preview follows the pointer
    emit pointerCellChanged(k);
}

// Notches are counted with their remainders kept, so a touchpad's small steps add up to whole lines.
void MapGrid::wheelEvent(QWheelEvent* event) {
    const QPoint delta = event->angleDelta();
    if (event->modifiers() & Qt::ControlModifier) {
        zoomRemainder_ += delta.y() != 0 ? delta.y() : delta.x();
        const int steps = zoomRemainder_ / kWheelNotch;
        zoomRemainder_ -= steps * kWheelNotch;
        if (steps != 0) emit zoomStepped(steps, event->position().toPoint());
        event->accept();
        return;
    }
    int dx = delta.x();
    int dy = delta.y();
    if (event->modifiers() & Qt::ShiftModifier) {  // Shift turns the wheel sideways
        dx = dy != 0 ? dy : dx;
        dy = 0;
    }
    wheelRemainderX_ += dx * kWheelLines;
    wheelRemainderY_ += dy * kWheelLines;
    const int columns = wheelRemainderX_ / kWheelNotch;
    const int lines = wheelRemainderY_ / kWheelNotch;
    wheelRemainderX_ -= columns * kWheelNotch;
    wheelRemainderY_ -= lines * kWheelNotch;
    // The wheel turned away from the user (a positive delta) moves the view up or to the left.
    if (columns != 0 || lines != 0) emit wheelScrolled(-columns, -lines);
    event->accept();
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
