#include "menu_scan.h"

#include <algorithm>

MenuScan::MenuScan(int32_t count, int32_t existing, std::function<bool(int32_t)> canStopAt)
    : count_(std::max(count, 0)), existing_(std::clamp(existing, 0, std::max(count, 0))),
      canStopAt_(std::move(canStopAt)) {}

void MenuScan::scanByRows(int32_t columns) {
    if (columns < 1 || count_ == 0) return;
    // More columns than items make one row of them all, as the items' count does.
    columns_ = std::min(columns, count_);
    onRows_ = true;
    row_ = 1;
    highlighted_ = rowHighlight(row_);
}

MenuScan::Highlight MenuScan::highlight() const {
    if (onRows_) return {firstOfRow(row_), lastOfRow(row_), true};
    return {highlighted_, highlighted_, false};
}

int32_t MenuScan::lastOfRow(int32_t row) const {
    return static_cast<int32_t>(std::min<int64_t>(int64_t{row} * columns_, count_));
}

int32_t MenuScan::firstStopInRow(int32_t row) const {
    for (int32_t k = firstOfRow(row); k <= lastOfRow(row); ++k) {
        if (canStopAt_(k)) return k;
    }
    return 0;
}

int32_t MenuScan::stopsInRow(int32_t row) const {
    int32_t stops = 0;
    for (int32_t k = firstOfRow(row); k <= lastOfRow(row); ++k) stops += canStopAt_(k) ? 1 : 0;
    return stops;
}

int32_t MenuScan::nextRow(int32_t row) const {
    int32_t r = row;
    for (int32_t step = 0; step < rowCount(); ++step) {
        r = r >= rowCount() ? 1 : r + 1;
        if (r == row) break;
        if (firstStopInRow(r) != 0) return r;
    }
    return row;
}

int32_t MenuScan::rowHighlight(int32_t row) const {
    const int32_t first = firstStopInRow(row);
    return first != 0 ? first : firstOfRow(row);
}

int32_t MenuScan::nextItem(int32_t from) const {
    int32_t k = from;
    for (int32_t step = 0; step < count_; ++step) {
        k = k >= count_ ? 1 : k + 1;
        if (k == from) break;
        if (canStopAt_(k)) return k;
    }
    return from;
}

MenuScan::Outcome MenuScan::act(const std::function<void()>& feedback,
                                const std::function<void(int32_t, int32_t)>& moved) {
    if (ChooseFlag) {
        const Outcome outcome = choose(feedback, moved);
        if (outcome != Outcome::Waiting) return outcome;
    }
    if (NextFlag) {
        NextFlag = vb::False;
        if (count_ == 0) return Outcome::Waiting;
        return moveOn(feedback, moved);
    }
    return Outcome::Waiting;
}

MenuScan::Outcome MenuScan::choose(const std::function<void()>& feedback,
                                   const std::function<void(int32_t, int32_t)>& moved) {
    if (onRows_) {
        ChooseFlag = vb::False;
        if (firstStopInRow(row_) == 0) return Outcome::Waiting;  // a row with nothing to choose
        feedback();
        const int32_t from = highlighted_;
        onRows_ = false;
        movesInRow_ = 0;
        NextFlag = vb::False;  // a tick that came with the press must not cut the first item's time short
        highlighted_ = firstStopInRow(row_);
        moved(from, highlighted_);
        return Outcome::EnteredRow;
    }
    if (highlighted_ >= 1 && highlighted_ <= existing_) {
        feedback();
        return Outcome::Chosen;
    }
    ChooseFlag = vb::False;  // nothing to choose: the press is used up
    return Outcome::Waiting;
}

MenuScan::Outcome MenuScan::moveOn(const std::function<void()>& feedback,
                                   const std::function<void(int32_t, int32_t)>& moved) {
    feedback();
    const int32_t from = highlighted_;
    if (columns_ == 0) {
        highlighted_ = nextItem(from);
        moved(from, highlighted_);
        return Outcome::Moved;
    }
    if (onRows_) {
        row_ = nextRow(row_);
        highlighted_ = rowHighlight(row_);
        moved(from, highlighted_);
        return Outcome::Moved;
    }
    // Inside a row: after two rounds of its items without a choice, back to the rows, on the next row.
    if (++movesInRow_ >= 2 * stopsInRow(row_)) {
        onRows_ = true;
        row_ = nextRow(row_);
        highlighted_ = rowHighlight(row_);
        moved(from, highlighted_);
        return Outcome::LeftRow;
    }
    int32_t k = from;
    do {
        k = k >= lastOfRow(row_) ? firstOfRow(row_) : k + 1;
    } while (!canStopAt_(k) && k != from);
    highlighted_ = k;
    moved(from, highlighted_);
    return Outcome::Moved;
}
