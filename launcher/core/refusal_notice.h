// A notice shown full screen for a few seconds when the launcher cannot start at all (a menu file named on
// its command line that does not exist): whoever sits before the screen sees why nothing comes, not an empty
// menu. Nothing is shown where no window can be seen; the notice goes on stderr in every case (the caller's).
#pragma once
#include <string>

// Shows `text` in large type for `milliseconds` (a key press or a click ends it sooner). Provided, like
// makeMenuScreenFactory (menu_screen.h), by the menu screens' library, which makes its own Qt application for
// it: call it only where no other exists. The terminal menu shows nothing.
void showRefusalNotice(int& argc, char** argv, const std::string& text, int milliseconds);
