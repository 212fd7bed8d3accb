// Where the three buttons and the editing box of the window go, in twips (1440 to the inch).
#pragma once
#include <array>
#include <optional>

struct TwipRect {
    double left = 0, top = 0, width = 0, height = 0;
};

struct CommandLinesWindowLayout {
    std::array<TwipRect, 3> buttons;  // "WorkLoad", "WorkSave", "FileSave"
    TwipRect box;
};

// The buttons share the top edge in equal thirds, 500 high; the box fills the rest below them
// with a 10-twip gap. Nothing is placed while the window (frame included) is under 600 wide or
// 1000 high.
std::optional<CommandLinesWindowLayout> layoutCommandLinesWindow(double outerWidth, double outerHeight,
                                                                 double innerWidth, double innerHeight);

// 15 twips to the pixel at 96 dots per inch.
inline double TwipsToPixels(double twips, double dpi) { return twips * dpi / 1440.0; }
inline double PixelsToTwips(double pixels, double dpi) { return pixels * 1440.0 / dpi; }
