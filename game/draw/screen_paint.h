// Small drawing steps the screens around play share: a box of one solid colour and a whole-page fill.
#pragma once
#include "canvas.h"

namespace hop4 {

struct Colour {
    int r, g, b;
};

// A box whose outline and inside take the one colour (both colours are set first, as every screen does).
inline void SolidBox(Canvas& canvas, Colour c, int x1, int y1, int x2, int y2) {
    canvas.SetForeColor(c.r, c.g, c.b);
    canvas.SetFillColor(c.r, c.g, c.b);
    canvas.BoxFill(x1, y1, x2, y2);
}

constexpr Colour Black{0, 0, 0};
constexpr Colour White{255, 255, 255};

}  // namespace hop4
