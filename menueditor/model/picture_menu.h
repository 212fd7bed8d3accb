// The picture menus menupen makes: labelled ("Labels=1") and laid out on a grid chosen from the item count
// ("PictureGrid=1": 1 × 1, 2 × 1, 3 × 1, 2 × 2, 3 × 2), so a menu of four shows four large pictures.
#pragma once
#include "menu_state.h"

namespace menupen {

// Whether the menu is shown as pictures (GType "Fz", empty, or anything but "Gx" / "Gy").
bool isPictureMenu(const MenuSettings& settings);

// Sets the labels and the grid on a picture menu.
void makeLabelledPictureMenu(MenuState& state);  // a text menu is left as it is

// A picture menu with "PictureGrid=1" gets the grid for its item count; any other menu is left as it is.
void fitPictureGrid(MenuState& state);

}  // namespace menupen
