// The dark band the menu screens write a message across (the pause sign's waiting text, the notice of a program
// that could not be started): one look, so that every message of the menu reads alike.
#pragma once
#include <QColor>
#include <QRect>
#include <QString>
#include <optional>

class QPainter;

struct TextBand {
    QRect area;              // the band, in the painter's pixels
    int backAlpha = 200;     // how much of what lies under the black band shows through (255: nothing)
    QColor textColour;       // bold Japanese Gothic, centred
    int textPixels = 12;     // the text's pixel height
    int sideMargin = 0;      // kept free of text at the left and right ends
    bool wrapWords = false;  // a long text goes on over more lines
    // A white bar along the band's bottom, below the text, this fraction (0 to 1) of the band's width long: what
    // is left of a wait.
    std::optional<double> bar;

    // The bar's height in a band of this area.
    int barHeight() const;
};

void drawTextBand(QPainter& painter, const TextBand& band, const QString& text);
