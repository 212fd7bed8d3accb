#include "command_lines_window_layout.h"

#include <algorithm>

std::optional<CommandLinesWindowLayout> layoutCommandLinesWindow(double outerWidth, double outerHeight,
                                                                 double innerWidth, double innerHeight) {
    if (outerHeight < 1000 || outerWidth < 600) return std::nullopt;
    CommandLinesWindowLayout layout;
    for (int index = 1; index <= 3; ++index)
        layout.buttons[index - 1] = {innerWidth / 3 * (index - 1), 0, innerWidth / 3, 500};
    const TwipRect& first = layout.buttons[0];
    double boxTop = first.top + first.height + 10;
    // A window only a little taller than the buttons leaves no room: the box shrinks to nothing
    // rather than taking a negative height.
    layout.box = {0, boxTop, innerWidth, std::max(0.0, innerHeight - boxTop)};
    return layout;
}
