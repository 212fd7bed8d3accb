#include "picture_layout.h"

#include "menu_definition.h"

PictureLayout pictureLayoutOf(const MenuDefinition& menu) {
    if (menu.Kel_PictureGrid == 0) return {};
    const int64_t cells = static_cast<int64_t>(menu.Kel_Gc_X) * menu.Kel_Gc_Y;
    if (menu.Kel_Gc_X < 1 || menu.Kel_Gc_Y < 1 || cells > kMostPictureCells) return {};
    return {menu.Kel_Gc_X, menu.Kel_Gc_Y};
}

PictureLayout pictureLayoutFor(int32_t items) {
    if (items <= 3) return {items < 1 ? 1 : items, 1};
    if (items == 4) return {2, 2};
    return {};
}
