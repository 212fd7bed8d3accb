#include "sheet.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>

namespace hop4 {

namespace {

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SdlSurface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// The largest picture side a sheet may have. SDL's reader allocates whatever a bitmap's header declares
// before it reads a pixel, so a damaged 300-byte file claiming millions of rows would take all memory.
constexpr long kLargestSide = 8192;

int32_t LittleEndian32(const unsigned char* p) {
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                                (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24));
}

// Refuses a bitmap whose header declares a side beyond kLargestSide; anything else is left to SDL.
void CheckDeclaredSize(const std::string& path) {
    unsigned char header[26] = {};
    std::ifstream in(path, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(header), sizeof header) || header[0] != 'B' || header[1] != 'M') return;
    const int32_t infoSize = LittleEndian32(header + 14);
    long width, height;
    if (infoSize == 12) {  // the old core header: 16-bit sides
        width = header[18] | (header[19] << 8);
        height = header[20] | (header[21] << 8);
    } else {
        width = std::labs(static_cast<long>(LittleEndian32(header + 18)));
        height = std::labs(static_cast<long>(LittleEndian32(header + 22)));  // negative: rows top-down
    }
    if (width > kLargestSide || height > kLargestSide) {
        throw SheetLoadError("画像ファイルが大きすぎます: " + path + " (" + std::to_string(width) + " x " +
                             std::to_string(height) + ")");
    }
}

}  // namespace

Surface LoadSheet(const std::string& path, const SheetShape& shape) {
    CheckDeclaredSize(path);
    SdlSurface loaded(SDL_LoadBMP(path.c_str()));
    if (!loaded) throw SheetLoadError("画像ファイルを読み込めません: " + path + " (" + SDL_GetError() + ")");
    // SDL reduces every depth to RGB565 by keeping the top bits of each channel, as the display does.
    SdlSurface converted(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGB565, 0));
    if (!converted) throw SheetLoadError("画像ファイルを変換できません: " + path + " (" + SDL_GetError() + ")");

    const int width = shape.width > 0 ? shape.width : converted->w;
    const int height = shape.height > 0 ? shape.height : converted->h;
    Surface sheet(width, height, 0);
    sheet.setTransparentBlack(shape.transparentBlack);

    const int copyWidth = std::min(width, converted->w);
    const int copyHeight = std::min(height, converted->h);
    if (SDL_MUSTLOCK(converted.get())) SDL_LockSurface(converted.get());
    for (int y = 0; y < copyHeight; ++y) {
        const auto* from = static_cast<const unsigned char*>(converted->pixels) + static_cast<std::ptrdiff_t>(y) * converted->pitch;
        std::memcpy(sheet.row(y), from, static_cast<std::size_t>(copyWidth) * sizeof(Pixel565));
    }
    if (SDL_MUSTLOCK(converted.get())) SDL_UnlockSurface(converted.get());
    return sheet;
}

}  // namespace hop4
