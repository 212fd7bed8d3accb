// Holds the desktop's idle lock off while the launcher runs: an inhibition through the session's
// D-Bus service, the one media players use. The X screen saver (screen_saver.h) is a separate switch:
// desktops run their own idle timer and lock screen, and joystick presses are no keyboard or mouse
// activity to them. An inhibition ends with the process that holds it, so after "end" the desktop's
// lock comes back by itself.
//
// The bus is spoken to on a thread of its own, by a client whose every step has a time limit
// (SessionBusClient): a bus that never answers, or answers with something that is no D-Bus, costs one line
// on stderr, never the menu.
#pragma once

namespace session_inhibit {

// Starts asking org.freedesktop.ScreenSaver, else org.gnome.SessionManager (idle flag), for an inhibition,
// and returns at once. Nothing when asked before. Without a session bus, without either service, or with
// a bus that fails, the launcher says so once on stderr and goes on.
void Hold();
// Gives the inhibition back (waiting a few seconds at most for the call to go out), or drops a question
// still unanswered; nothing when none was asked for. Once only: the launcher ends after it.
void Release();

}  // namespace session_inhibit
