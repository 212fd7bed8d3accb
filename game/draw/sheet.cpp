#include "sheet.h"

#include <algorithm>
#include <cstring>

#include "bitmap_header.h"
#include "checked_read.h"

namespace hop4 {

Surface LoadSheet(Platform& platform, const std::string& path, const SheetShape& shape) {
    // One read of a regular file, checked before the decoder sees it: the decoder reads the same bytes.
    std::string bytes;
    const checked_read::Result read = checked_read::readFile(path, kLargestSheetFile, bytes);
    if (!read.ok()) {
        throw SheetLoadError("画像ファイルを読み込めません: " + path + " (" +
                             checked_read::reason(read, kLargestSheetFile) + ")");
    }
    CheckBitmapHeader(path, bytes);  // before the decoder allocates what the header declares
    Surface picture;
    const Outcome decoded = platform.decodeBitmap(bytes, picture);
    if (!decoded) throw SheetLoadError("画像ファイルを読み込めません: " + path + " (" + decoded.reason() + ")");

    const int width = shape.width > 0 ? shape.width : picture.width();
    const int height = shape.height > 0 ? shape.height : picture.height();
    Surface sheet(width, height, 0);
    sheet.setTransparentBlack(shape.transparentBlack);

    const int copyWidth = std::min(width, picture.width());
    const int copyHeight = std::min(height, picture.height());
    for (int y = 0; y < copyHeight; ++y)
        std::memcpy(sheet.row(y), picture.row(y), static_cast<std::size_t>(copyWidth) * sizeof(Pixel565));
    return sheet;
}

}  // namespace hop4
