// Undo and redo of edits to the document: one step per painting stroke, header edit, "on", "オート" or region
// command.
#pragma once
#include <vector>

#include "map_data.h"

namespace gridpen {

class EditHistory {
public:
    // Records a finished edit (nothing when it changed no cell); clears what could be redone.
    void record(ChangeLog step);

    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }

    // Put back the cells of the last edit / apply the last undone edit again; false when there is none.
    bool undo(MapData& doc);
    bool redo(MapData& doc);

    // Forget everything (the document was replaced by a read).
    void clear();

private:
    std::vector<ChangeLog> undo_;
    std::vector<ChangeLog> redo_;
};

}  // namespace gridpen
