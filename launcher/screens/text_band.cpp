#include "text_band.h"

#include <QPainter>
#include <algorithm>

#include "screen_look.h"

int TextBand::barHeight() const { return std::max(8, area.height() / 10); }

void drawTextBand(QPainter& painter, const TextBand& band, const QString& text) {
    painter.fillRect(band.area, QColor(0, 0, 0, band.backAlpha));
    QRect textArea = band.area.adjusted(band.sideMargin, 0, -band.sideMargin, 0);
    if (band.bar) {
        const int height = band.barHeight();
        painter.fillRect(
            QRectF(band.area.left(), band.area.bottom() + 1 - height, band.area.width() * *band.bar, height),
            Qt::white);
        textArea.adjust(0, 0, 0, -height);
    }
    QFont f = screen_look::pGothic(12, true);
    f.setPixelSize(band.textPixels);
    painter.setFont(f);
    painter.setPen(band.textColour);
    painter.drawText(textArea, Qt::AlignCenter | (band.wrapWords ? Qt::TextWordWrap : 0), text);
}
