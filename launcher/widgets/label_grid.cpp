#include "label_grid.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

LabelGrid::LabelGrid(QWidget* parent) : QWidget(parent), labels_(1) {
    labels_[0].back = palette().color(QPalette::Button);
}

void LabelGrid::setScale(double left, double top, double width, double height) {
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    update();
}

void LabelGrid::loadCopies(int count) {
    Label copy = labels_[0];
    copy.visible = false;
    labels_.resize(1, labels_[0]);
    labels_.insert(labels_.end(), static_cast<size_t>(std::max(count, 0)), copy);
    update();
}

QFont LabelGrid::fontOf(const Label& label) const { return fontRule_ ? fontRule_(label) : font(); }

double LabelGrid::toX(double units) const { return (units - left_) * width() / width_; }
double LabelGrid::toY(double units) const { return (units - top_) * height() / height_; }

QRect LabelGrid::pixelRect(const Label& label) const {
    const int x1 = static_cast<int>(std::lround(toX(label.units.left())));
    const int y1 = static_cast<int>(std::lround(toY(label.units.top())));
    const int x2 = static_cast<int>(std::lround(toX(label.units.left() + label.units.width())));
    const int y2 = static_cast<int>(std::lround(toY(label.units.top() + label.units.height())));
    return QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1));
}

int LabelGrid::labelAt(QPoint p) const {
    for (int i = elementCount() - 1; i >= 0; --i) {  // the topmost (latest) label first
        if (labels_[static_cast<size_t>(i)].visible && pixelRect(labels_[static_cast<size_t>(i)]).contains(p)) return i;
    }
    return -1;
}

namespace {

constexpr int kTextFlags = Qt::AlignCenter | Qt::TextWordWrap;

// The label's font, made smaller only where the caption would otherwise be cut off at the label's edges.
QFont fittingFont(QFont f, const QRect& box, const QString& text) {
    auto fits = [&](double points) {
        f.setPointSizeF(points);
        const QRect need = QFontMetrics(f).boundingRect(box, kTextFlags, text);
        return need.width() <= box.width() && need.height() <= box.height();
    };
    const double stated = f.pointSizeF();
    if (stated <= 1 || fits(stated)) {
        f.setPointSizeF(stated);
        return f;
    }
    double lo = 1, hi = stated;  // lo fits (or is the smallest there is), hi does not
    while (hi - lo > 0.5) {
        const double mid = (lo + hi) / 2;
        (fits(mid) ? lo : hi) = mid;
    }
    f.setPointSizeF(lo);
    return f;
}

}  // namespace

void LabelGrid::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    const QColor edge = palette().color(QPalette::Mid);
    for (const Label& label : labels_) {
        if (!label.visible) continue;
        const QRect r = pixelRect(label);
        if (!r.intersects(e->rect())) continue;
        p.fillRect(r, label.back);
        if (label.hold > 0) {
            // A black bar along the bottom grows from the left as the button is held.
            const int filled = static_cast<int>(r.width() * std::min(label.hold, 1.0));
            const int bar = std::max(4, r.height() / 6);
            p.fillRect(QRect(r.left(), r.bottom() + 1 - bar, filled, bar), Qt::black);
        }
        p.setPen(edge);
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.setPen(Qt::black);
        QString text = label.caption;
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        const QRect box = r.adjusted(4, 2, -4, -2);
        p.setFont(fittingFont(fontOf(label), box, text));
        p.save();
        p.setClipRect(r.adjusted(1, 1, -1, -1));
        p.drawText(box, kTextFlags, text);
        p.restore();
    }
}

void LabelGrid::mousePressEvent(QMouseEvent* e) {
    e->accept();
    if (labelAt(e->position().toPoint()) >= 0) return;  // on a label: nothing
    emit surfacePressed(e->button());
}

// A quick second press is a press like any other.
void LabelGrid::mouseDoubleClickEvent(QMouseEvent* e) { mousePressEvent(e); }

void LabelGrid::mouseReleaseEvent(QMouseEvent* e) {
    e->accept();
    emit released(e->button());
}
