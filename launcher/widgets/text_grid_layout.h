// Where the text menus put their item labels, apart from the windows that show them, so that a menu editor's
// preview draws the very same grid: the grid's place in the window's units and the labels' places and captions.
#pragma once
#include <cstdint>

class MenuDefinition;
class LabelGrid;

namespace text_grid_layout {

// The window's unit system: TextGridScreen's grid fills the lower two thirds of its window, LargeTextScreen's the right
// third.
void setWindowScale(LabelGrid& grid, bool large);

// Makes one label per item the menu holds (at most Kel_Gc_Max), numbered row by row, left to right, in a grid of
// Kel_Gc_X columns and Kel_Gc_Y rows (no columns or no rows are laid out as one), with the item's text and, on
// TextGridScreen, its command word on a second line. Returns the number of labels made.
int32_t layOutLabels(LabelGrid& grid, const MenuDefinition& menu, bool withCommandWord);

// LargeTextScreen's label font size in points for a window of `windowHeightTwips` (outer height) and labels
// `labelHeightUnits` high: the whole part of height × 0.001 × (label height × 0.1) × 4.6.
int largeFontPoints(double windowHeightTwips, double labelHeightUnits);

}  // namespace text_grid_layout
