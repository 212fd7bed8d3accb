// Picture sheets from text: a ".sheet" file sets the picture size, names colours by letters, draws a few
// simple shapes for large scenery and places sprites drawn as text grids (one letter per pixel).
//
//   size W H                       picture size (first statement)
//   include FILE                   read another file's colours and sprites (path relative to this file)
//   color L #RRGGBB                letter L stands for a colour; "." always means "leave the pixel"
//   fill C                         whole picture; C is a letter or #RRGGBB
//   rect X Y W H C                 filled rectangle
//   vgrad X Y W H C1 C2 [BANDS]    top-to-bottom gradient in BANDS flat bands (default 8)
//   ellipse CX CY RX RY C          filled ellipse
//   hill X0 X1 BASE C A P F ...    fill below the ridge BASE + sum A*sin(2pi*(x/P + F)) down to the bottom
//   line X1 Y1 X2 Y2 C             one-pixel line
//   scatter SEED N X Y W H C       N single pixels at reproducible random places
//   sprite NAME / rows / end       define a sprite: one text row per pixel row
//   grid X Y [OPTIONS] / rows / end    draw rows at once
//   put NAME X Y [OPTIONS]         draw a sprite; OPTIONS: flip (mirror left-right), scale N, swap AB (draw
//                                  letter A in the colour of letter B; may be repeated)
//   tile NAME X Y W H              repeat a sprite over a rectangle
#pragma once
#include <filesystem>

#include "source_canvas.h"

namespace assets {

Canvas renderSheet(const std::filesystem::path& sheetFile);

}  // namespace assets
