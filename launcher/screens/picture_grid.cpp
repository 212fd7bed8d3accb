#include "picture_grid.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <cmath>

namespace {
constexpr double kUnitsWide = 300;
constexpr double kUnitsHigh = 200;
}  // namespace

PictureGrid::PictureGrid(QWidget* parent) : QWidget(parent) {
    // The display images only: mouse presses go on to the window.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PictureGrid::setPicture(int k, const QImage& picture) {
    cell(k).picture = picture;
    update(pixelRect(k));
}

void PictureGrid::setFrame(int k, const QColor& colour) {
    cell(k).frame = colour;
    update(pixelRect(k));
}

void PictureGrid::setHold(int k, double fraction) {
    cell(k).hold = fraction;
    update(pixelRect(k));
}

QRectF PictureGrid::cellUnits(int k, int columns, int rows) {
    const double w = kUnitsWide / columns, h = kUnitsHigh / rows;
    return QRectF(w * ((k - 1) % columns), h * ((k - 1) / columns), w, h);
}

QRect PictureGrid::labelArea(const QRect& cell) {
    const int height = std::max(1, cell.height() / 5);
    return QRect(cell.left(), cell.bottom() + 1 - height, cell.width(), height);
}

QRect PictureGrid::pictureArea(const QRect& cell, bool labelled) {
    if (!labelled) return cell;
    return QRect(cell.left(), cell.top(), cell.width(), cell.height() - labelArea(cell).height());
}

int PictureGrid::frameWidth(const QRect& cell) { return std::max(6, std::min(cell.width(), cell.height()) / 10); }

QRect PictureGrid::pixelRect(int k) const {
    const QRectF& u = cell(k).units;
    auto px = [](double units, double total, int pixels) {
        return static_cast<int>(std::lround(units * pixels / total));
    };
    const int x1 = px(u.left(), kUnitsWide, width());
    const int y1 = px(u.top(), kUnitsHigh, height());
    const int x2 = px(u.left() + u.width(), kUnitsWide, width());
    const int y2 = px(u.top() + u.height(), kUnitsHigh, height());
    return QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1));
}

void PictureGrid::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int k = 1; k <= kCells; ++k) {
        const Cell& c = cell(k);
        if (!c.visible) continue;
        const QRect r = pixelRect(k);
        if (!r.intersects(e->rect())) continue;
        if (!c.picture.isNull()) p.drawImage(pictureArea(r, !c.label.isEmpty()), c.picture);
        if (!c.label.isEmpty()) {
            // Black on white under the picture; without a picture, the text fills the cell instead.
            const QRect area = c.picture.isNull() ? r : labelArea(r);
            if (!c.picture.isNull()) p.fillRect(area, Qt::white);
            QFont f = font();
            f.setBold(true);
            f.setPixelSize(std::max(8, std::min(area.height() * 6 / 10, r.height() / 6)));
            p.setFont(f);
            p.setPen(Qt::black);
            p.drawText(area.adjusted(4, 0, -4, 0), Qt::AlignCenter | Qt::TextWordWrap, c.label);
        }
        if (c.hold > 0) {
            // The hold fills the cell from below; a dark line marks how far it has come.
            const int top = r.bottom() + 1 - static_cast<int>(std::lround(r.height() * std::min(c.hold, 1.0)));
            p.fillRect(QRect(r.left(), top, r.width(), r.bottom() + 1 - top), QColor(255, 255, 255, 130));
            p.fillRect(QRect(r.left(), top, r.width(), std::max(3, r.height() / 60)), Qt::black);
        }
        if (c.frame.isValid()) {
            // The colour between two black lines stands out on any picture and on the background.
            const int w = frameWidth(r);
            const int line = std::max(2, w / 5);
            p.save();
            p.setClipRegion(QRegion(r).subtracted(QRegion(r.adjusted(w, w, -w, -w))));
            p.fillRect(r, Qt::black);
            p.fillRect(r.adjusted(line, line, -line, -line), c.frame);
            p.fillRect(r.adjusted(w - line, w - line, line - w, line - w), Qt::black);
            p.restore();
        }
    }
}
