#include "picture_grid.h"

#include <QFontMetrics>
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

int PictureGrid::frameWidth(const QRect& cell) { return std::max(6, std::min(cell.width(), cell.height()) / 10); }

QRect PictureGrid::frameInside(const QRect& cell) {
    const int w = frameWidth(cell);
    return cell.adjusted(w, w, -w, -w);
}

PictureGrid::CellLayout PictureGrid::layout(const QRect& cell, bool labelled, bool framed) {
    if (!labelled) return {cell, QRect()};
    // The band keeps its height inside the frame, so the highlighted item's text is as large as the others'.
    const QRect content = framed ? frameInside(cell) : cell;
    const int band = std::min(labelArea(cell).height(), content.height() / 2);
    return {QRect(content.left(), content.top(), content.width(), content.height() - band),
            QRect(content.left(), content.bottom() + 1 - band, content.width(), band)};
}

PictureGrid::LabelText PictureGrid::fitLabel(QFont font, const QString& label, const QRect& area, int largest) {
    // As large as the band allows on one line; a text too long for that at a third of the band's height
    // wraps at that size instead of shrinking to nothing.
    font.setBold(true);
    const int tallest = std::max(8, std::min(area.height() * 6 / 10, largest));
    const int smallest = std::min(tallest, std::max(8, area.height() / 3));
    font.setPixelSize(tallest);
    const int wide = QFontMetrics(font).horizontalAdvance(label);
    if (wide <= area.width()) return {font, 0};
    const int fitting = static_cast<int>(static_cast<long long>(tallest) * area.width() / std::max(1, wide));
    if (fitting >= smallest) {
        font.setPixelSize(fitting);
        // Rounding in the font's metrics may still leave a pixel too many: one size down then.
        if (QFontMetrics(font).horizontalAdvance(label) > area.width()) font.setPixelSize(std::max(8, fitting - 1));
        return {font, 0};
    }
    font.setPixelSize(smallest);
    return {font, Qt::TextWordWrap};
}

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
        // A labelled cell keeps its picture and its label inside the frame, so the frame never hides the text
        // of the item it marks; an unlabelled cell's frame lies over the picture's edges.
        const bool labelled = !c.label.isEmpty();
        const CellLayout parts = layout(r, labelled, c.frame.isValid());
        if (!c.picture.isNull()) p.drawImage(parts.picture, c.picture);
        if (labelled) {
            // Black on white under the picture; without a picture, the text fills the cell instead.
            const QRect area = c.picture.isNull() ? parts.picture.united(parts.label) : parts.label;
            if (!c.picture.isNull()) p.fillRect(area, Qt::white);
            // The size is chosen for the room inside a frame, so the text does not change size as the highlight
            // comes and goes.
            const CellLayout framed = layout(r, true, true);
            const QRect room = c.picture.isNull() ? framed.picture.united(framed.label) : framed.label;
            const LabelText text = fitLabel(font(), c.label, room.adjusted(4, 0, -4, 0), r.height() / 6);
            p.setFont(text.font);
            p.setPen(Qt::black);
            p.drawText(area.adjusted(4, 0, -4, 0), Qt::AlignCenter | text.flags, c.label);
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
