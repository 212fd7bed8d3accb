#include "pause_sign.h"

#include <QPainter>
#include <algorithm>

#include "screen_look.h"

PauseSign::PauseSign(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);  // presses go on to the window, which ignores them
    hide();
}

void PauseSign::fitParent() {
    if (!parentWidget()) return;
    if (geometry() != parentWidget()->rect()) setGeometry(parentWidget()->rect());
}

int PauseSign::textPixels(const QSize& size) {
    // An eighth of the screen's height, or less where the eleven characters need it to fit across (85 pixels on a
    // 1024 x 768 screen).
    return std::max(16, std::min(size.height() / 8, size.width() / 12));
}

QRect PauseSign::bandIn(const QSize& size) {
    const int band = textPixels(size) * 2;
    return QRect(0, (size.height() - band) / 2, size.width(), band);
}

void PauseSign::setLeft(double left) {
    left_ = std::clamp(left, 0.0, 1.0);
    if (left_ <= 0) {
        hide();
        return;
    }
    fitParent();  // the window may have been resized (maximised) since
    if (!isVisible()) {
        show();
        raise();
    }
    update();
}

void PauseSign::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, 170));  // the menu shows through, dimmed
    const QRect band = bandIn(size());
    p.fillRect(band, QColor(0, 0, 0, 230));
    const int barHeight = std::max(8, band.height() / 10);
    p.fillRect(QRectF(0, band.bottom() + 1 - barHeight, width() * left_, barHeight), Qt::white);
    QFont f = screen_look::pGothic(12, true);
    f.setPixelSize(textPixels(size()));
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(band.adjusted(0, 0, 0, -barHeight), Qt::AlignCenter, QStringLiteral("暫くお待ち下さい・・・"));
}
