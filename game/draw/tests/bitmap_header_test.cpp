// Bitmap headers are read whole before SDL sees the file: headers cut short, sides over the limit and rows
// an uncompressed file cannot hold are refused naming the file; every header version that is whole loads.
#include "bitmap_header.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "map_text.h"
#include "sheet.h"
#include "temp_folder.h"
#include "harness.h"

namespace hop4 {
namespace {

HeadlessPlatform headless;  // decodes the files as the game does

std::string Le(uint32_t v, int bytes) {
    std::string s;
    for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>(v >> (8 * i)));
    return s;
}

// A bitmap with a header of `headerSize` bytes (12: the core header, 40, 52, 56, 108, 124: the info header
// and its later versions, zero beyond the fields set), `rows` rows of pixels present, each pixel's bytes
// 0x40; 8-bit and smaller pictures get a two-colour palette.
struct Bmp {
    uint32_t headerSize = 40;
    int32_t width = 3, height = 2;
    uint16_t bits = 24;
    uint32_t compression = 0;
    std::string masks;        // written after the 40 header bytes (inside longer headers)
    int rows = -1;            // rows of pixels present (-1: as many as declared)
    int lastRowBytes = -1;    // bytes of the last present row (-1: the whole padded row)
    int64_t pixelOffset = -1; // -1: right after header and palette

    std::string bytes() const {
        std::string header;
        if (headerSize == 12) {
            header = Le(12, 4) + Le(static_cast<uint32_t>(width), 2) + Le(static_cast<uint32_t>(height), 2) + Le(1, 2) +
                     Le(bits, 2);
        } else {
            header = Le(headerSize, 4) + Le(static_cast<uint32_t>(width), 4) + Le(static_cast<uint32_t>(height), 4) +
                     Le(1, 2) + Le(bits, 2) + Le(compression, 4) + std::string(20, '\0') + masks;
            header.resize(std::max<std::size_t>(headerSize, header.size()), '\0');
        }
        std::string palette;
        if (bits <= 8) palette = headerSize == 12 ? std::string("\0\0\0\xff\xff\xff", 6) : std::string("\0\0\0\0\xff\xff\xff\0", 8);
        const uint32_t offset = pixelOffset >= 0 ? static_cast<uint32_t>(pixelOffset) : 14 + header.size() + palette.size();
        const std::size_t padded = (static_cast<std::size_t>(width) * bits + 31) / 32 * 4;
        const int present = rows >= 0 ? rows : std::abs(height);
        std::string pixels;
        for (int r = 0; r < present; ++r) {
            std::string row(padded, '\x40');
            if (r == present - 1 && lastRowBytes >= 0) row.resize(static_cast<std::size_t>(lastRowBytes));
            pixels += row;
        }
        std::string file = "BM" + Le(0, 4) + Le(0, 4) + Le(offset, 4) + header + palette;
        if (offset > file.size() && pixelOffset < 1'000'000) file.resize(offset, '\0');
        return file + pixels;
    }
};

std::string Write(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
}

// The file of the report: "BM", a 12-byte core header declaring 65532 x 65535 pixels, cut short.
const std::string kCutShortCore("\x42\x4d\x36\x78\x3f\x00\x00\x00\x00\x00\x00\x00\x00\x00\x0c\x00\x00\x00\xfc\xff\xff\xff\x00\x00\x01", 25);

TEST(BitmapHeader, RefusedOrLoadedByWhatTheHeaderDeclares) {
    TempFolder dir;
    const std::string rgbMasks = Le(0xFF0000, 4) + Le(0xFF00, 4) + Le(0xFF, 4);
    Bmp core;
    core.headerSize = 12;
    Bmp topDown;
    topDown.height = -2;
    Bmp v4;
    v4.headerSize = 108, v4.bits = 32, v4.compression = 3, v4.masks = rgbMasks;
    Bmp v5;
    v5.headerSize = 124;
    Bmp info565;  // bit fields after a 40-byte header
    info565.bits = 16, info565.compression = 3, info565.masks = Le(0xF800, 4) + Le(0x07E0, 4) + Le(0x1F, 4);
    Bmp oneBit;   // the last row's padding may be missing
    oneBit.bits = 1, oneBit.width = 8, oneBit.lastRowBytes = 1;
    Bmp huge;
    huge.width = 8193, huge.rows = 0;
    Bmp hugeTopDown;
    hugeTopDown.width = 1, hugeTopDown.height = -16'000'000, hugeTopDown.rows = 1;
    Bmp largerThanFile;
    largerThanFile.width = 100, largerThanFile.height = 100, largerThanFile.rows = 2;
    Bmp lastRowShort;
    lastRowShort.lastRowBytes = 5;  // 3 pixels of 24 bits need 9
    Bmp offsetBeyond;
    offsetBeyond.pixelOffset = 1'000'000;
    Bmp rle;  // run-length rows: 100 x 100 in a few bytes is no damage
    rle.bits = 8, rle.width = 100, rle.height = 100, rle.compression = 1, rle.rows = 0;

    struct Case {
        const char* what;
        std::string bytes;
        const char* refusal;  // nullptr: loads
    } cases[] = {
        {"short: the file header only", std::string("BM\0\0\0\0\0\0\0\0\x36\0\0\0", 14), "header cut short"},
        {"core header cut short (the reported file)", kCutShortCore, "header cut short"},
        {"core header", core.bytes(), nullptr},
        {"info header", Bmp{}.bytes(), nullptr},
        {"info header cut short", Bmp{}.bytes().substr(0, 40), "header cut short"},
        {"info header with bit fields", info565.bytes(), nullptr},
        {"info header with bit fields, masks cut short", info565.bytes().substr(0, 60), "header cut short"},
        {"V4 header with bit fields", v4.bytes(), nullptr},
        {"V5 header", v5.bytes(), nullptr},
        {"V5 header cut short", v5.bytes().substr(0, 100), "header cut short"},
        {"top-down rows", topDown.bytes(), nullptr},
        {"1-bit rows, last one unpadded", oneBit.bytes(), nullptr},
        {"run-length rows", rle.bytes() + std::string("\0\1", 2), nullptr},
        {"huge width", huge.bytes(), "大きすぎます"},
        {"huge top-down height", hugeTopDown.bytes(), "16000000"},
        {"rows declared larger than the file", largerThanFile.bytes(), "the file holds 600"},
        {"last row cut short", lastRowShort.bytes(), "the file holds 17"},
        {"pixel offset beyond the file", offsetBeyond.bytes(), "from byte 1000000"},
    };
    for (const Case& c : cases) {
        const std::string path = Write(dir.dir() / "map2.bmp", c.bytes);
        if (c.refusal == nullptr) {
            EXPECT_NO_THROW(CheckBitmapHeader(path)) << c.what;
            EXPECT_NO_THROW(LoadSheet(headless, path, kTileSheetShape)) << c.what;
            continue;
        }
        try {
            CheckBitmapHeader(path);
            ADD_FAILURE() << c.what << ": not refused";
        } catch (const SheetLoadError& e) {
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << c.what << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find(c.refusal), std::string::npos) << c.what << ": " << e.what();
        }
    }
}

TEST(BitmapHeader, WhatIsNoBitmapIsLeftToSdlsOwnError) {
    TempFolder dir;
    for (const std::string& bytes : {std::string("GIF89a"), std::string("B"), std::string()}) {
        const std::string path = Write(dir.dir() / "null.bmp", bytes);
        EXPECT_NO_THROW(CheckBitmapHeader(path)) << bytes;
        EXPECT_THROW(LoadSheet(headless, path, kStatusStripShape), SheetLoadError) << bytes;
    }
    EXPECT_NO_THROW(CheckBitmapHeader((dir.dir() / "missing.bmp").string()));
}

}  // namespace
}  // namespace hop4
