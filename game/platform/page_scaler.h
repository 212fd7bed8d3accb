// The page scaled by a whole number into a window's own pixels, for windows that have no graphics card behind
// them: there a renderer scales on the processor too, through OpenGL on a software rasteriser (Mesa's
// llvmpipe, with its own threads) or SDL's software renderer, at several times the cost of this one loop.
// Plain memory, no SDL, so it is tested pixel by pixel.
#pragma once
#include <cstdint>

#include "surface.h"

namespace hop4 {

// Where the page lands in a window: the largest whole-number scale that fits (at least 1) and the top-left
// corner that centres it. A window smaller than the page shows its middle, cut.
struct PagePlacement {
    int scale = 1;
    int x = 0;
    int y = 0;
};
PagePlacement PlacePage(int windowWidth, int windowHeight, int pageWidth, int pageHeight);

// Writes the page (pageWidth x pageHeight RGB565, top row first) at `placement` into `target` (rows of
// `pitch` bytes, targetWidth x targetHeight pixels), each page pixel p as colours[p] repeated scale x scale
// times; what falls outside the target is cut. Pixels outside the picture (the black bars) are not touched.
// TargetPixel is std::uint32_t or std::uint16_t, the size of the window's pixels.
template <typename TargetPixel>
void ScalePage(const Pixel565* page, int pageWidth, int pageHeight, const TargetPixel* colours, void* target,
               int pitch, int targetWidth, int targetHeight, PagePlacement placement);

}  // namespace hop4
