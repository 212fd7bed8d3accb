// One menu as the editor holds it: the settings, the items, and the command lines cut into the blocks that
// start at labels. A value: copied whole for undo and compared to tell whether anything changed.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "item_action.h"

namespace menupen {

// The [Kel6] keys the launcher reads.
struct MenuSettings {
    int32_t intervalMs = 2000;  // Interval1: the highlight moves on by itself; 0 = never
    std::string gtype;          // GType: "Fz" (or anything else) pictures, "Gx" text grid, "Gy" large text grid
    int32_t columns = 3;        // Kel_Gc_X
    int32_t rows = 2;           // Kel_Gc_Y
    // Keys read by the launcher and never written by it, as the file spells their values ("" = not given):
    // Speak, Accept, Pause, Scan, Frame, Labels, PictureGrid.
    std::map<std::string, std::string> extra;
    bool operator==(const MenuSettings&) const = default;
};

// The extra keys the editor offers, in the order they are shown.
const std::vector<std::string>& extraSettingKeys();

struct EditorItem {
    std::string text;    // n_Text
    std::string bmp;     // n_Bmp
    std::string bmpSet;  // n_BmpSet
    std::string word;    // n_DVC: a label, "stop", "end" or empty
    std::string voice;   // n_Voice: the caregiver's recording (read by the launcher, never written by it)
    bool operator==(const EditorItem&) const = default;
};

// A label line and the lines after it up to the next label (held in lower case, as the launcher holds them).
struct Block {
    std::string label;
    std::vector<std::string> body;
    bool operator==(const Block&) const = default;
};

struct MenuState {
    MenuSettings settings;
    std::vector<EditorItem> items;
    std::vector<std::string> head;  // lines before the first label
    std::vector<Block> blocks;      // in file order
    bool operator==(const MenuState&) const = default;
};

// Cuts command lines (the closing "code_end" and what follows it left out) into head and blocks: a block
// starts at the first line equal to an item's word and at every line that begins with "*".
void cutIntoBlocks(MenuState& state, const std::vector<std::string>& lines);
// The command lines again, "code_end" last.
std::vector<std::string> joinedLines(const MenuState& state);

// The block an item's word labels (null when none does).
const Block* blockOf(const MenuState& state, const std::string& word);
// What item `index` (0-based) does.
ItemAction actionOfItem(const MenuState& state, size_t index);

// Sets what item `index` does: an action with a block gets a label of its own (the item's label when no
// other item shares it, else a new one "*itemN") and that block's lines; the other actions set the word.
// The block the item leaves is removed when no item names it any more and the editor can write it again; a
// block written by hand stays. False (nothing changed) when the action cannot be written (problemOf).
bool setItemAction(MenuState& state, size_t index, const ItemAction& action);

// Adds an item at the end (no text, no action) / removes item `index` (its block as setItemAction leaves it).
void addItem(MenuState& state);
void removeItem(MenuState& state, size_t index);
// Moves item `index` one place towards the start (-1) or the end (+1).
void moveItem(MenuState& state, size_t index, int step);

// The item (0-based) whose block holds command line `line` (1-based), or -1.
int itemOfLine(const MenuState& state, int line);

}  // namespace menupen
