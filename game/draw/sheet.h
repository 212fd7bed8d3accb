// Picture sheets from BMP files (any depth the platform decodes), converted to the display's RGB565.
//
// Sheet sizes: a sheet with a fixed size (TitleSheet 640 x 480; FrontSheet, StatusStrip 320 wide;
// HeroSheet 66 wide) is made at that size and the file's picture is placed unscaled at its top-left
// corner: a larger picture is cut at the fixed size, a smaller one leaves the rest black (transparent on
// sheets with transparent black, so pictures beyond the file's edge show nothing). A free dimension takes
// the file's own size.
#pragma once
#include <stdexcept>
#include <string>

#include "platform.h"
#include "surface.h"

namespace hop4 {

// A missing or unreadable bitmap; the message names the file.
struct SheetLoadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct SheetShape {
    int width = 0;   // 0: the file's own width
    int height = 0;  // 0: the file's own height
    bool transparentBlack = false;
};

// The shapes of the game's sheets.
inline constexpr SheetShape kTitleSheetShape{640, 480, false};
inline constexpr SheetShape kTileSheetShape{0, 0, false};
inline constexpr SheetShape kFrontSheetShape{320, 0, true};
inline constexpr SheetShape kHeroSheetShape{66, 0, true};
inline constexpr SheetShape kStatusStripShape{320, 0, true};

// Loads a BMP file into a new sheet; throws SheetLoadError naming the file when it is missing or unreadable.
Surface LoadSheet(Platform& platform, const std::string& path, const SheetShape& shape);

}  // namespace hop4
