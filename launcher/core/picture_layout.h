// How the picture menu lays its items out. As ever three columns and two rows; with "PictureGrid=1" the menu's
// Kel_Gc_X × Kel_Gc_Y instead (2 × 2 for four large pictures, 2 × 1 for a yes/no choice), when that grid has
// room for one to six items. The cells share the screen evenly.
#pragma once
#include <cstdint>

class MenuDefinition;

struct PictureLayout {
    int32_t columns = 3;
    int32_t rows = 2;
    int32_t cells() const { return columns * rows; }
    bool operator==(const PictureLayout&) const = default;
};

// The most items the picture menu shows, whatever its layout.
constexpr int32_t kMostPictureCells = 6;

PictureLayout pictureLayoutOf(const MenuDefinition& menu);
// The grid the menu editor chooses for `items` pictures: 1 × 1, 2 × 1, 3 × 1, 2 × 2, 3 × 2.
PictureLayout pictureLayoutFor(int32_t items);
