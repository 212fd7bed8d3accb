#include "notice_band.h"

#include <QPainter>
#include <algorithm>

#include "text_band.h"

NoticeBand::NoticeBand(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);  // presses go on to the window and its items
    hideTimer_.setSingleShot(true);
    connect(&hideTimer_, &QTimer::timeout, this, [this] { showNotice(QString()); });
    hide();
}

void NoticeBand::fitParent() {
    if (!parentWidget()) return;
    const int height = std::max(48, parentWidget()->height() / 8);
    const QRect band(0, parentWidget()->height() - height, parentWidget()->width(), height);
    if (geometry() != band) setGeometry(band);
}

void NoticeBand::showNotice(const QString& text) {
    text_ = text;
    if (text_.isEmpty()) {
        hideTimer_.stop();
        hide();
        return;
    }
    fitParent();
    show();
    raise();
    update();
    hideTimer_.start(kShownMilliseconds);
}

void NoticeBand::paintEvent(QPaintEvent*) {
    fitParent();  // the window may have been maximised since the notice came
    QPainter p(this);
    TextBand band;
    band.area = rect();
    band.backAlpha = 200;
    band.textColour = QColor(255, 220, 120);
    band.textPixels = std::max(12, height() / 3);
    band.sideMargin = 8;
    band.wrapWords = true;
    drawTextBand(p, band, text_);
}
