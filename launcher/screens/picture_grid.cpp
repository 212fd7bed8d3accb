#include "picture_grid.h"

#include <QPaintEvent>
#include <QPainter>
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

QRect PictureGrid::pixelRect(int k) const {
    const QRectF& u = cell(k).units;
    auto px = [](double units, double total, int pixels) { return static_cast<int>(std::lround(units * pixels / total)); };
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
        if (!c.visible || c.picture.isNull()) continue;
        const QRect r = pixelRect(k);
        if (r.intersects(e->rect())) p.drawImage(r, c.picture);
    }
}
