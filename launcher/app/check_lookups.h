// What `kel6 --check` asks of the desktop: whether a program would be found as the launcher starts programs,
// and whether a picture can be shown as the picture menu reads pictures.
#pragma once
#include "menu_check.h"

menu_check::Lookups desktopLookups();
