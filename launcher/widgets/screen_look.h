// What the menu screens share in looks: twips, the Japanese face, the colours.
#pragma once
#include <QColor>
#include <QFont>
#include <QRect>
#include <optional>
#include <string>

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

inline QColor orange() { return QColor(255, 128, 0); }           // the picture menu's background
inline QColor lightGrey() { return QColor(224, 224, 224); }      // the text menus' background
inline QColor highlightBlue() { return QColor(100, 100, 250); }  // the highlighted label

// The frame the picture menu draws around a highlighted item without a highlight picture, from the menu's
// "Frame": a colour ("#FFD700", or a colour name), "0" for none, absent for the default frame (white between
// black lines, seen on any picture and on the orange). A value that is no colour is named on stderr and the
// default serves.
std::optional<QColor> frameColour(const std::string& value);

}  // namespace screen_look
