// hop4's sheet loading on any BMP bytes, for every sheet shape of the game: a picture or a SheetLoadError.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz_support.h"
#include "sheet.h"

namespace {

// The larger of the width and the height a BMP header declares (0 when the bytes are no BMP header).
uint32_t declaredSide(const uint8_t* bmp, size_t size) {
    if (size < 26 || bmp[0] != 'B' || bmp[1] != 'M') return 0;
    uint32_t headerSize;
    std::memcpy(&headerSize, bmp + 14, 4);
    if (headerSize == 12) return std::max(bmp[18] | bmp[19] << 8, bmp[20] | bmp[21] << 8);
    int32_t w, h;
    std::memcpy(&w, bmp + 18, 4);
    std::memcpy(&h, bmp + 22, 4);
    return static_cast<uint32_t>(std::max(std::llabs(w), std::llabs(h)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    // A header declaring a huge picture makes SDL allocate and clear all of it before reading a row, and the
    // sheet is then made at the file's height: a 348-byte file took all the memory of the machine, a 31-byte
    // one 2.2 GB for a 66-pixel-wide hero sheet (reported in fuzz/reported/README.md, not mended here).
    // Until the loader refuses such headers, pictures declared over 8192 pixels either way are left out.
    if (declaredSide(data + 1, size - 1) > 8192) return 0;
    static constexpr hop4::SheetShape kShapes[] = {hop4::kTitleSheetShape, hop4::kTileSheetShape,
                                                   hop4::kFrontSheetShape, hop4::kHeroSheetShape,
                                                   hop4::kStatusStripShape};
    const hop4::SheetShape& shape = kShapes[data[0] % 5];
    const std::string file = fuzz::writeFile("sheet.bmp", std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    try {
        hop4::Surface sheet = hop4::LoadSheet(file, shape);
        if (shape.width) FUZZ_CHECK(sheet.width() == shape.width, "a fixed-width sheet has another width");
        if (shape.height) FUZZ_CHECK(sheet.height() == shape.height, "a fixed-height sheet has another height");
    } catch (const hop4::SheetLoadError&) {
    }
    return 0;
}
