// The name a menu is saved under: a name typed without an extension gets ".ini", so that the open dialog
// (which lists *.ini) and the launcher's users find it again, as the map editor adds ".TXT".
#pragma once
#include <string>

namespace menupen {

// `path` with ".ini" added when its file name has no extension ("menus/mymenu" -> "menus/mymenu.ini"); a
// name with any extension, or a folder's dot, is kept as typed.
std::string withMenuExtension(const std::string& path);

}  // namespace menupen
