#include "screen_look.h"

#include <QStringList>
#include <QWidget>
#include <cmath>
#include <iostream>

namespace screen_look {

int twipsToPixels(double twips, double dpi) { return static_cast<int>(std::lround(twips * dpi / 1440.0)); }

QRect twipsRect(double left, double top, double width, double height, double dpi) {
    const int x = twipsToPixels(left, dpi);
    const int y = twipsToPixels(top, dpi);
    return QRect(x, y, twipsToPixels(left + width, dpi) - x, twipsToPixels(top + height, dpi) - y);
}

double pixelsToTwips(int pixels, double dpi) { return pixels * 1440.0 / dpi; }

double logicalDpi(const QWidget& w) {
    const int dpi = w.logicalDpiY();
    return dpi > 0 ? dpi : 96.0;
}

QFont pGothic(double points, bool bold) {
    QFont f;
    f.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"), QStringLiteral("IPAPGothic"),
                   QStringLiteral("IPA Pゴシック"), QStringLiteral("Noto Sans CJK JP"), QStringLiteral("VL PGothic"),
                   QStringLiteral("IPAGothic")});
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

std::optional<QColor> frameColour(const std::string& value) {
    const QColor standard(Qt::white);
    if (value.empty()) return standard;
    if (value == "0") return std::nullopt;
    const QColor c = QColor::fromString(QString::fromStdString(value));
    if (c.isValid()) return c;
    std::cerr << "kel6: Frame=" << value
              << " is no colour (write it as #RRGGBB, or 0 for no frame); the standard frame is used\n";
    return standard;
}

}  // namespace screen_look
