#include "bitmap_header.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "checked_read.h"
#include "little_endian.h"

#include "sheet.h"

namespace hop4 {

namespace {

constexpr uint64_t kFileHeaderBytes = 14;   // "BM", file size, two reserved words, the pixel offset
constexpr uint32_t kCoreHeaderBytes = 12;   // the old header with 16-bit sides
constexpr uint32_t kInfoHeaderBytes = 40;   // the header of every later version (V4 108, V5 124 bytes)
constexpr uint32_t kOs2HeaderBytes = 64;    // an OS/2 header of 64 bytes carries no colour masks
constexpr uint32_t kMaskBytes = 12;         // red, green, blue masks after a 40-byte header
constexpr uint32_t kRle8 = 1, kRle4 = 2, kBitFields = 3;

[[noreturn]] void Refuse(const std::string& path, const std::string& reason) {
    throw SheetLoadError("画像ファイルが壊れています: " + path + " (" + reason + ")");
}

// Bytes of one row of pixels in the file, padded to four bytes and unpadded (the last row's padding may be
// missing). 15-bit pixels take two bytes.
uint64_t PaddedRow(uint64_t width, uint32_t bits) { return (width * bits + 31) / 32 * 4; }
uint64_t UnpaddedRow(uint64_t width, uint32_t bits) { return (width * bits + 7) / 8; }

}  // namespace

void CheckBitmapHeader(const std::string& path) {
    std::string bytes;
    if (!checked_read::readFile(path, kLargestSheetFile, bytes).ok()) return;
    CheckBitmapHeader(path, bytes);
}

void CheckBitmapHeader(const std::string& path, std::string_view bytes) {
    const uint64_t fileSize = bytes.size();
    unsigned char h[kFileHeaderBytes + kInfoHeaderBytes + kMaskBytes] = {};
    std::memcpy(h, bytes.data(), std::min(bytes.size(), sizeof h));
    if (fileSize < 2 || h[0] != 'B' || h[1] != 'M') return;  // no bitmap: SDL says so

    const auto cutShort = [&](uint64_t needed) {
        Refuse(path, "header cut short: " + std::to_string(fileSize) + " bytes, the header needs " +
                         std::to_string(needed));
    };
    if (fileSize < kFileHeaderBytes + 4) cutShort(kFileHeaderBytes + 4);
    const uint32_t headerSize = Le32(h + 14);
    const uint64_t pixelOffset = Le32(h + 10);
    int64_t width, height;
    uint32_t bits, compression;
    if (headerSize == kCoreHeaderBytes) {
        if (fileSize < kFileHeaderBytes + kCoreHeaderBytes) cutShort(kFileHeaderBytes + kCoreHeaderBytes);
        width = Le16(h + 18);
        height = Le16(h + 20);
        bits = Le16(h + 24);
        compression = 0;
    } else if (headerSize >= kInfoHeaderBytes) {
        compression = Le32(h + 30);
        // With bit fields SDL reads the three masks after a 40-byte header, inside any longer one.
        const bool masksAfter = compression == kBitFields && headerSize != kOs2HeaderBytes &&
                                headerSize < kInfoHeaderBytes + kMaskBytes;
        const uint64_t needed = kFileHeaderBytes + headerSize + (masksAfter ? kInfoHeaderBytes + kMaskBytes - headerSize : 0);
        if (fileSize < needed) cutShort(needed);
        width = static_cast<int32_t>(Le32(h + 18));
        height = static_cast<int32_t>(Le32(h + 22));  // negative: rows stored top-down
        bits = Le16(h + 28);
    } else {
        return;  // a header SDL does not read: it refuses the file
    }

    width = std::llabs(width);
    height = std::llabs(height);
    if (width > kLargestSheetSide || height > kLargestSheetSide) {
        throw SheetLoadError("画像ファイルが大きすぎます: " + path + " (" + std::to_string(width) + " x " +
                             std::to_string(height) + ")");
    }
    // Run-length coded rows have no fixed size; the side limit bounds what SDL allocates for them.
    if (compression == kRle8 || compression == kRle4 || width == 0 || height == 0) return;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 15 && bits != 16 && bits != 24 && bits != 32) return;
    const uint32_t rowBits = bits == 15 ? 16 : bits;
    const uint64_t needed = static_cast<uint64_t>(height - 1) * PaddedRow(width, rowBits) + UnpaddedRow(width, rowBits);
    const uint64_t held = fileSize > pixelOffset ? fileSize - pixelOffset : 0;
    if (needed > held) {
        Refuse(path, std::to_string(width) + " x " + std::to_string(height) + " pixels of " + std::to_string(bits) +
                         " bits need " + std::to_string(needed) + " bytes from byte " + std::to_string(pixelOffset) +
                         ", the file holds " + std::to_string(held));
    }
}

}  // namespace hop4
