// The header of a BMP file, checked before SDL reads the file. SDL's reader allocates and clears the whole
// picture its header declares before it reads a row, and reads a header cut short as whatever bytes follow:
// a damaged file of 25 bytes can declare 65532 x 65535 pixels and take 20 GB. So the whole header is read
// first (the 12-byte core header, or the 40-byte info header and its V2 to V5 extensions), and a file is
// refused that
//   - ends inside its header (or inside the colour masks that follow a 40-byte header),
//   - declares a side of more than kLargestSheetSide pixels, or
//   - is uncompressed and declares more rows than the file holds after its pixel offset.
// Anything else that is wrong (no "BM", a depth or header SDL does not know, zero sides) SDL itself refuses
// before it allocates, and names it in its error.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace hop4 {

// The largest side a sheet's picture may declare; the largest sheet the game draws from is 640 x 480.
inline constexpr long kLargestSheetSide = 8192;

// The largest picture file read: a sheet of the largest side at 32 bits a pixel, with room for its header
// and colour table.
inline constexpr std::uint64_t kLargestSheetFile =
    static_cast<std::uint64_t>(kLargestSheetSide) * kLargestSheetSide * 4 + 1024 * 1024;

// Throws SheetLoadError naming `path` when the header of the file's `bytes` is refused as above.
void CheckBitmapHeader(const std::string& path, std::string_view bytes);

// The same on the file at `path`; a file that cannot be read is left to the loader's own error.
void CheckBitmapHeader(const std::string& path);

}  // namespace hop4
