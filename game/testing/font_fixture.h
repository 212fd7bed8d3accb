// The font the build ships (made from GNU Unifont beside the programs), for tests that draw text.
#pragma once
#include <string>

#include "font.h"
#include "program_path.h"

namespace hop4::testing {

// Test binaries live in <build>/tests, the shipped data in <build>/suite/data.
inline std::string ShippedFontPath() { return program::folder() + "/../suite/data/font16.bin"; }

inline const GlyphFont& ShippedFont() {
    static const GlyphFont font = GlyphFont::Load(ShippedFontPath());
    return font;
}

}  // namespace hop4::testing
