// How a Qt program of the suite presents itself to the desktop: its windows carry the id of its desktop entry
// (org.hop4suite.<program>) as their X11 class and Wayland application id, so that a desktop ties them to
// the entry, and the program's icon.
#pragma once
#include <QIcon>
#include <string>

namespace desktop_identity {

// The id of the program's desktop entry, icon and metainfo: "org.hop4suite.kel6" for "kel6".
std::string entryId(const std::string& program);

// The program's icon: icons/<program>.xpm beside it in a portable suite folder; installed, the desktop's icon
// theme's, else the hicolor PNGs the package installed. Null when there is none.
QIcon programIcon(const std::string& program);

// Call before the program's first window is made (the class is fixed when a window is created). The icon is
// the one beside the program in a portable suite folder (icons/<program>.xpm), else the installed theme's.
void present(const std::string& program);

}  // namespace desktop_identity
