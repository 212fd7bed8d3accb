// Which picture a map cell shows: the sheet and the 32 x 32 source rectangle for a letter of each layer, and
// the hero's pictures. The game's stage drawing and the map editor both draw cells by this one rule, so the
// editor shows a stage as the game does. Plain values, no SDL and no Qt.
//
//   terrain letters     no picture (the terrain acts in play but is never drawn)
//   background letters  TileSheet (map2.bmp): blank 0, A..I 1..9, any other 0; picture n at x = 32n, y = 0,
//                       copied opaque, so every background cell covers its square
//   foreground letters  FrontSheet (map3.bmp): A..N 1..14, blank and any other nothing; picture n at x = 32n
//                       in one of three animation rows (y = 0, 33, 66), black transparent
//   the hero            HeroSheet (syujinkou.bmp): picture k (0..9) at y = 33k, facing right at x = 0,
//                       facing left at x = 33, black transparent
//
// A lower-case letter shows the picture of its upper-case letter, as the game compares cells upper-cased.
#pragma once

namespace hop4::pictures {

inline constexpr int kCellSize = 32;

// The layers of a map file, numbered as the file orders them.
enum class Layer { Terrain = 1, Back = 2, Front = 3 };

enum class Sheet { None, Tile, Front, Hero };

// A rectangle of a sheet; right and bottom are not part of it.
struct SheetRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const SheetRect&, const SheetRect&) = default;
};

struct CellPicture {
    Sheet sheet = Sheet::None;  // None: nothing is drawn for this cell
    SheetRect rect;
    bool keyed = false;  // black is transparent
    friend bool operator==(const CellPicture&, const CellPicture&) = default;
};

// Background picture number of a letter: blank 0, A..I 1..9, anything else 0.
int BackPicture(char32_t letter);
// Foreground picture number of a letter: A..N 1..14; 0 = nothing drawn (blank or any other letter).
int FrontPicture(char32_t letter);
// Top of the foreground sheet's animation row for the animation phase: Int(phase) 0 -> 0, 1 -> 33, 2 -> 66,
// 3 -> 33 (the phase runs from 0 to 4).
int FrontRowTop(double animPhase);

// The picture of one cell. `frontRowTop` picks the foreground's animation row (0, 33 or 66).
CellPicture CellPictureOf(Layer layer, char32_t letter, int frontRowTop = 0);
// Hero picture k (0..9), facing right or left.
CellPicture HeroPictureOf(int k, bool facingRight);

}  // namespace hop4::pictures
