// Picture and menu paths as a menu file names them, and the highlight picture made from a picture.
#pragma once
#include <QImage>
#include <string>

namespace menupen {

// `file` as the menu at `menuPath` should name it: relative to the menu's folder when it lies in that folder or
// below it (the launcher looks beside the menu file), absolute otherwise. An unsaved menu (empty path) names
// every file absolutely.
std::string pathForMenu(const std::string& file, const std::string& menuPath);

// A file a menu names, as a path this program can open: relative names are taken beside the menu file.
std::string fileOfMenu(const std::string& name, const std::string& menuPath);

// The picture with a thick, high-contrast frame (black, then yellow inside it), the same size as the picture.
QImage highlightPicture(const QImage& picture);

// The name of the highlight picture made for `picture` ("cat.png" gives "cat_highlight.png"), in its folder.
std::string highlightFileFor(const std::string& picture);

}  // namespace menupen
