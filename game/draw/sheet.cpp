#include "sheet.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

#include "bitmap_header.h"
#include "checked_read.h"

namespace hop4 {

namespace {

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SdlSurface = std::unique_ptr<SDL_Surface, SurfaceFree>;

}  // namespace

Surface LoadSheet(const std::string& path, const SheetShape& shape) {
    // One read of a regular file, checked before SDL sees it: SDL reads the same bytes from memory.
    std::string bytes;
    const checked_read::Result read = checked_read::readFile(path, kLargestSheetFile, bytes);
    if (!read.ok()) {
        throw SheetLoadError("画像ファイルを読み込めません: " + path + " (" +
                             checked_read::reason(read, kLargestSheetFile) + ")");
    }
    CheckBitmapHeader(path, bytes);  // before SDL allocates what the header declares
    SdlSurface loaded(SDL_LoadBMP_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1));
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
