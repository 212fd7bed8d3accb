// 「ログイン時に起動する」: an XDG autostart entry that starts the launcher on a menu when the user logs in to a
// desktop (GNOME, KDE, Xfce, LXQt and others read ~/.config/autostart). One entry, kel6-menu.desktop: ticking
// another menu's box moves it to that menu.
#pragma once
#include <string>
#include <vector>

namespace menupen {

// $XDG_CONFIG_HOME/autostart/kel6-menu.desktop (~/.config/... when XDG_CONFIG_HOME is unset or relative).
std::string autostartEntryPath(const std::string& home, const std::string& xdgConfigHome);
std::string autostartEntryPath();  // for the current user

// The entry's text: a desktop entry whose Exec starts `launcher` on `menu` (both absolute paths, quoted as the
// desktop entry rules ask).
std::string autostartEntryText(const std::string& launcher, const std::string& menu);

// The menu an entry's text starts the launcher on ("" when it is no entry of ours).
std::string autostartMenuOf(const std::string& entryText);

}  // namespace menupen
