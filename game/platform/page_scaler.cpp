#include "page_scaler.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace hop4 {

PagePlacement PlacePage(int windowWidth, int windowHeight, int pageWidth, int pageHeight) {
    const int scale = std::max(1, std::min(windowWidth / pageWidth, windowHeight / pageHeight));
    return {scale, (windowWidth - pageWidth * scale) / 2, (windowHeight - pageHeight * scale) / 2};
}

template <typename TargetPixel>
void ScalePage(const Pixel565* page, int pageWidth, int pageHeight, const TargetPixel* colours, void* target,
               int pitch, int targetWidth, int targetHeight, PagePlacement placement) {
    const int s = placement.scale;
    const int scaledWidth = pageWidth * s;
    // The part of the scaled picture inside the target.
    const int left = std::max(0, placement.x);
    const int right = std::min(targetWidth, placement.x + scaledWidth);
    const int top = std::max(0, placement.y);
    const int bottom = std::min(targetHeight, placement.y + pageHeight * s);
    if (left >= right || top >= bottom) return;

    // One page row widened once, then copied into each of its scale target rows.
    std::vector<TargetPixel> wide(static_cast<std::size_t>(scaledWidth));
    const std::size_t visibleBytes = static_cast<std::size_t>(right - left) * sizeof(TargetPixel);
    int widened = -1;
    for (int y = top; y < bottom; ++y) {
        const int pageRow = (y - placement.y) / s;
        if (pageRow != widened) {
            const Pixel565* in = page + static_cast<std::size_t>(pageRow) * pageWidth;
            TargetPixel* out = wide.data();
            for (int x = 0; x < pageWidth; ++x) {
                const TargetPixel c = colours[in[x]];
                for (int k = 0; k < s; ++k) *out++ = c;
            }
            widened = pageRow;
        }
        auto* row = static_cast<unsigned char*>(target) + static_cast<std::ptrdiff_t>(y) * pitch;
        std::memcpy(row + static_cast<std::size_t>(left) * sizeof(TargetPixel), wide.data() + (left - placement.x),
                    visibleBytes);
    }
}

template void ScalePage<std::uint32_t>(const Pixel565*, int, int, const std::uint32_t*, void*, int, int, int,
                                       PagePlacement);
template void ScalePage<std::uint16_t>(const Pixel565*, int, int, const std::uint16_t*, void*, int, int, int,
                                       PagePlacement);

}  // namespace hop4
