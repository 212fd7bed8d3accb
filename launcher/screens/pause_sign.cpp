#include "pause_sign.h"

#include <QPainter>
#include <algorithm>

#include "text_band.h"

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
    TextBand band;
    band.area = bandIn(size());
    band.backAlpha = 230;
    band.textColour = Qt::white;
    band.textPixels = textPixels(size());
    band.bar = left_;  // the band spans the sign: the bar shrinks from the right as the pause runs out
    drawTextBand(p, band, QStringLiteral("暫くお待ち下さい・・・"));
}
