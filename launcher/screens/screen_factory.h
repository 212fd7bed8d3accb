// The menu screens the kel6 program uses: the Qt windows when a display is there, else the terminal menu.
#pragma once
#include <memory>

#include "menu_screen.h"

// True when a window can be seen: QT_QPA_PLATFORM names a platform other than "offscreen", or, when it
// is not set, DISPLAY or WAYLAND_DISPLAY names a display.
bool windowsCanBeShown();
