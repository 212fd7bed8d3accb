// What the menu screens share in looks: twips, the Japanese face, the colours.
#pragma once
#include <QColor>
#include <QFont>
#include <QRect>

class QWidget;

namespace screen_look {

// Twips to pixels: 1440 twips are one inch, so 15 twips are one pixel at 96 dpi. Scaled with the
// screen's logical dpi, so a layout keeps its size in inches on denser screens.
int twipsToPixels(double twips, double dpi);
QRect twipsRect(double left, double top, double width, double height, double dpi);
double pixelsToTwips(int pixels, double dpi);
double logicalDpi(const QWidget& w);

// "ＭＳ Ｐゴシック" where it is installed, else a proportional Japanese Gothic face of this system.
QFont pGothic(double points, bool bold = false);

inline QColor orange() { return QColor(255, 128, 0); }         // the picture menu's background
inline QColor lightGrey() { return QColor(224, 224, 224); }    // the text menus' background
inline QColor highlightBlue() { return QColor(100, 100, 250); }  // the highlighted label

}  // namespace screen_look
