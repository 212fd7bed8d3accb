#include "text_grid_layout.h"

#include <algorithm>
#include <cmath>

#include "label_grid.h"
#include "menu_definition.h"

namespace text_grid_layout {

void setWindowScale(LabelGrid& grid, bool large) {
    if (large) {
        grid.setScale(-200, 0, 300, 100);
    } else {
        grid.setScale(0, -50, 100, 150);
    }
}

int32_t layOutLabels(LabelGrid& grid, const MenuDefinition& menu, bool withCommandWord) {
    const int32_t labels = std::clamp(menu.Kel_Gc_Max, 0, menu.itemCount());
    grid.loadCopies(labels);
    const int64_t columns = std::max(menu.Kel_Gc_X, 1);
    const int64_t rows = std::max(menu.Kel_Gc_Y, 1);
    int32_t k = 1;
    for (int64_t r = 1; r <= rows && k <= labels; ++r) {
        for (int64_t c = 1; c <= columns && k <= labels; ++c) {
            LabelGrid::Label& label = grid.element(k);
            label.units = QRectF(100.0 / columns * (c - 1), 100.0 / rows * (r - 1), 100.0 / columns, 100.0 / rows);
            QString caption = QString::fromStdString(menu.F_GetPar_Text(k));
            if (withCommandWord) caption += QStringLiteral("\r\n") + QString::fromStdString(menu.F_GetPar_Command(k));
            label.caption = caption;
            label.visible = true;
            ++k;
        }
    }
    grid.update();
    return labels;
}

int largeFontPoints(double windowHeightTwips, double labelHeightUnits) {
    return static_cast<int>(std::floor(windowHeightTwips * 0.001 * (labelHeightUnits * 0.1) * 4.6));
}

}  // namespace text_grid_layout
