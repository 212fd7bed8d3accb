// Reading the picture files a menu names for its items.
#pragma once
#include <QImage>
#include <string>

// The picture named `name`: any format Qt reads (BMP, PNG, JPEG, GIF, ...). A relative name is looked
// for in the current folder first, then beside the menu file, then among the launcher's shipped files
// (the data folder: beside the program, or <prefix>/share/kel6 when installed); a name written with "\" separators,
// as menus made on other systems have them, is tried with "/" as well. An empty name, a missing file
// and a file that cannot be read all give an empty picture.
QImage loadMenuPicture(const std::string& name, const std::string& menuFile);
