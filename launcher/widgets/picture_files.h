// Reading the picture files a menu names for its items.
#pragma once
#include <QImage>
#include <QSize>
#include <cstdint>
#include <string>

// The largest picture file that is read; a larger one (or anything but a regular file) gives no picture.
constexpr std::int64_t kLargestPictureFile = 64 * 1024 * 1024;

// The picture named `name`: any format Qt reads (BMP, PNG, JPEG, GIF, ...). A relative name is looked
// for in the current folder first, then beside the menu file, then among the launcher's shipped files
// (the data folder: beside the program, or <prefix>/share/kel6 when installed); a name written with "\" separators,
// as menus made on other systems have them, is tried with "/" as well. An empty name, a missing file
// and a file that cannot be read all give an empty picture.
// With a valid `shownSize` the picture is decoded at no more than that size in either direction (it is drawn
// stretched to its cell), so a menu of camera photos holds what the screen shows, not the photos' full size.
QImage loadMenuPicture(const std::string& name, const std::string& menuFile, QSize shownSize = {});
