// Holds the desktop's idle lock off while the launcher runs: an inhibition through the session's
// D-Bus service, the one media players use. The X screen saver (screen_saver.h) is a separate switch:
// desktops run their own idle timer and lock screen, and joystick presses are no keyboard or mouse
// activity to them. An inhibition ends with the process that holds it, so after "end" the desktop's
// lock comes back by itself.
#pragma once

namespace session_inhibit {

// Asks org.freedesktop.ScreenSaver, else org.gnome.SessionManager (idle flag), for an inhibition.
// Nothing when one is held already. Without a session bus or without either service the launcher
// says so once on stderr and goes on.
void Hold();
// Gives the inhibition back; nothing when none is held.
void Release();

}  // namespace session_inhibit
