// Keeps the X server's screen saver and display power saving off while the launcher runs. The server
// keeps these settings after the launcher ends (as the desktop setting they stand for does).
#pragma once

namespace screen_saver {

// Reads the current settings (unless they are already held from an earlier TurnOff) and turns both off.
void TurnOff();
// Puts back the settings held by TurnOff; nothing when none are held.
void TurnOn();

}  // namespace screen_saver
