#include "stage_overview_window.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "stage_overview.h"

namespace gridpen {
namespace {

constexpr int kPixelsPerCell = 3;  // the window's first size; it scales with the window
constexpr int kLargestFirstWidth = 1000;

}  // namespace

StageOverviewWindow::StageOverviewWindow(QWidget* parent) : QWidget(parent, Qt::Tool) {
    setWindowTitle(QStringLiteral("全体図 - gridpen"));
    setToolTip(QStringLiteral("クリックかドラッグで、地図のその場所へ移ります"));
    setCursor(Qt::PointingHandCursor);
}

void StageOverviewWindow::showDocument(const MapData& doc) {
    const OverviewSize size = overviewSize(doc);
    const bool firstPicture = picture_.isNull();
    picture_ = QImage(std::max(1, size.columns), std::max(1, size.lines), QImage::Format_RGB32);
    for (int line = 1; line <= picture_.height(); ++line) {
        auto* row = reinterpret_cast<QRgb*>(picture_.scanLine(line - 1));
        for (int column = 1; column <= picture_.width(); ++column) {
            const Rgb c = overviewColour(doc, line, column);
            row[column - 1] = qRgb(c.red, c.green, c.blue);
        }
    }
    if (firstPicture)
        resize(std::min(kLargestFirstWidth, picture_.width() * kPixelsPerCell),
               std::max(40, std::min(kLargestFirstWidth, picture_.width() * kPixelsPerCell) * picture_.height() /
                                picture_.width()));
    update();
}

void StageOverviewWindow::setView(const QRect& cells) {
    if (cells == view_) return;
    view_ = cells;
    update();
}

// The picture fills the window keeping its proportions, in the window's top left corner.
QRect StageOverviewWindow::pictureArea() const {
    if (picture_.isNull()) return {};
    const double scale =
        std::min(static_cast<double>(width()) / picture_.width(), static_cast<double>(height()) / picture_.height());
    return QRect(0, 0, std::max(1, static_cast<int>(picture_.width() * scale)),
                 std::max(1, static_cast<int>(picture_.height() * scale)));
}

QPoint StageOverviewWindow::cellAt(QPoint p) const {
    const QRect area = pictureArea();
    if (!area.contains(p)) return {};
    return QPoint(1 + p.x() * picture_.width() / area.width(), 1 + p.y() * picture_.height() / area.height());
}

void StageOverviewWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    const QRect area = pictureArea();
    if (area.isEmpty()) return;
    painter.drawImage(area, picture_);
    if (view_.isEmpty()) return;
    const double sx = static_cast<double>(area.width()) / picture_.width();
    const double sy = static_cast<double>(area.height()) / picture_.height();
    const QRectF shown((view_.x() - 1) * sx, (view_.y() - 1) * sy, view_.width() * sx, view_.height() * sy);
    painter.setPen(QPen(Qt::black, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(shown.intersected(QRectF(area)));
}

void StageOverviewWindow::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    emit closed();
}

void StageOverviewWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) choose(event->position().toPoint());
}

void StageOverviewWindow::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton) choose(event->position().toPoint());
}

void StageOverviewWindow::choose(QPoint p) {
    const QPoint cell = cellAt(p);
    if (cell.y() != 0) emit cellChosen(cell.y(), cell.x());
}

}  // namespace gridpen
