// hop4's sheet loading on any BMP bytes, for every sheet shape of the game: a picture or a SheetLoadError.
// Every input goes to the loader, huge and cut-short headers included: the loader reads the whole header and
// refuses those before SDL allocates what they declare, and that check is fuzzed with the rest.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "harness.h"
#include "sheet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    static constexpr hop4::SheetShape kShapes[] = {hop4::kTitleSheetShape, hop4::kTileSheetShape,
                                                   hop4::kFrontSheetShape, hop4::kHeroSheetShape,
                                                   hop4::kStatusStripShape};
    const hop4::SheetShape& shape = kShapes[data[0] % 5];
    const std::string file =
        fuzz::writeFile("sheet.bmp", std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    try {
        static hop4::HeadlessPlatform platform;  // decodes as the game does
        hop4::Surface sheet = hop4::LoadSheet(platform, file, shape);
        if (shape.width) FUZZ_CHECK(sheet.width() == shape.width, "a fixed-width sheet has another width");
        if (shape.height) FUZZ_CHECK(sheet.height() == shape.height, "a fixed-height sheet has another height");
        FUZZ_CHECK(sheet.width() <= 8192 && sheet.height() <= 8192, "a sheet beyond the loader's side limit");
    } catch (const hop4::SheetLoadError&) {
    }
    return 0;
}
