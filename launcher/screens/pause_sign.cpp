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
    const QRect band(0, 0, parentWidget()->width(), std::max(48, parentWidget()->height() / 8));
    if (geometry() != band) setGeometry(band);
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
    p.fillRect(rect(), QColor(0, 0, 0, 200));
    const int barHeight = std::max(6, height() / 8);
    p.fillRect(QRectF(0, height() - barHeight, width() * left_, barHeight), Qt::white);
    QFont f = screen_look::pGothic(12, true);
    f.setPixelSize(std::max(12, (height() - barHeight) / 2));
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, width(), height() - barHeight), Qt::AlignCenter, QStringLiteral("暫くお待ち下さい・・・"));
}
