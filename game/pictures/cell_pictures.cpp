#include "cell_pictures.h"

#include <cmath>

namespace hop4::pictures {
namespace {

// Only ASCII letters name pictures, so upper-casing ASCII is all the game's case folding matters for here.
char32_t upper(char32_t letter) { return (letter >= U'a' && letter <= U'z') ? letter - U'a' + U'A' : letter; }

// Picture n of a sheet row that starts at y = top.
SheetRect cellOf(int n, int top) { return SheetRect{kCellSize * n, top, kCellSize * n + kCellSize, top + kCellSize}; }

}  // namespace

int BackPicture(char32_t letter) {
    letter = upper(letter);
    return (letter >= U'A' && letter <= U'I') ? static_cast<int>(letter - U'A') + 1 : 0;
}

int FrontPicture(char32_t letter) {
    letter = upper(letter);
    return (letter >= U'A' && letter <= U'N') ? static_cast<int>(letter - U'A') + 1 : 0;
}

int FrontRowTop(double animPhase) {
    switch (static_cast<int>(std::floor(animPhase))) {
        case 1: return 33;
        case 2: return 66;
        case 3: return 33;
        default: return 0;
    }
}

CellPicture CellPictureOf(Layer layer, char32_t letter, int frontRowTop) {
    switch (layer) {
        case Layer::Back: return CellPicture{Sheet::Tile, cellOf(BackPicture(letter), 0), false};
        case Layer::Front: {
            const int n = FrontPicture(letter);
            if (n == 0) return CellPicture{};
            return CellPicture{Sheet::Front, cellOf(n, frontRowTop), true};
        }
        case Layer::Terrain: break;
    }
    return CellPicture{};
}

CellPicture HeroPictureOf(int k, bool facingRight) {
    const int left = facingRight ? 0 : 33;
    return CellPicture{Sheet::Hero, SheetRect{left, 33 * k, left + kCellSize, 33 * k + kCellSize}, true};
}

}  // namespace hop4::pictures
