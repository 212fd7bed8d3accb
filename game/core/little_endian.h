// Numbers stored low byte first, as the font file and the BMP and WAV headers hold them.
#pragma once
#include <cstdint>

namespace hop4 {

inline std::uint16_t Le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
inline std::uint32_t Le32(const unsigned char* p) {
    return static_cast<std::uint32_t>(Le16(p)) | (static_cast<std::uint32_t>(Le16(p + 2)) << 16);
}

}  // namespace hop4
