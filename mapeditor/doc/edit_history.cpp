#include "edit_history.h"

#include <utility>

namespace gridpen {

namespace {
// Old steps are dropped beyond this many, so a long session cannot grow without bound.
constexpr std::size_t kMaxSteps = 200;
}  // namespace

void EditHistory::record(ChangeLog step) {
    if (step.empty()) return;
    undo_.push_back(std::move(step));
    if (undo_.size() > kMaxSteps) undo_.erase(undo_.begin());
    redo_.clear();
}

bool EditHistory::undo(MapData& doc) {
    if (undo_.empty()) return false;
    ChangeLog step = std::move(undo_.back());
    undo_.pop_back();
    takeBack(doc, step);
    redo_.push_back(std::move(step));
    return true;
}

bool EditHistory::redo(MapData& doc) {
    if (redo_.empty()) return false;
    ChangeLog step = std::move(redo_.back());
    redo_.pop_back();
    for (const CellChange& change : step) doc.put(change.layer, change.line, change.column, change.after);
    undo_.push_back(std::move(step));
    return true;
}

void EditHistory::clear() {
    undo_.clear();
    redo_.clear();
}

}  // namespace gridpen
