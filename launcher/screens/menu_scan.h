// The scanning logic every menu screen shares, free of widgets: the three flags, the highlighted item,
// and what one pass of a screen's loop does with the flags once the inputs have been read. Besides item
// by item, the text menus can scan row by row: a choice enters the highlighted row, whose items are then
// scanned in turn; two rounds of the row without a choice go back to the rows.
#pragma once
#include <cstdint>
#include <functional>

#include "vbtext.h"

class MenuScan {
public:
    // Items 1 to `count` take part in the scanning; `existing` of them (1 to existing) name an item of the
    // menu, the rest are shown empty. The highlight stops only at items for which `canStopAt` holds.
    MenuScan(int32_t count, int32_t existing, std::function<bool(int32_t)> canStopAt);

    // Scans row by row, `columns` items to a row (items 1 to columns are row 1, and so on), starting on
    // row 1. Called before the first pass.
    void scanByRows(int32_t columns);

    vb::Flag ClosedFlag = vb::False;  // the window has been closed
    vb::Flag ChooseFlag = vb::False;  // choose the highlighted item (or, on the rows, enter the row)
    vb::Flag NextFlag = vb::False;    // move the highlight on

    // The highlighted item; while whole rows are scanned, the first item of the highlighted row at which the
    // highlight may stop (its first item when there is none). The highlight always starts at item 1.
    int32_t highlighted() const { return highlighted_; }

    // The items shown highlighted: one item, or the whole highlighted row.
    struct Highlight {
        int32_t first, last;
        bool row;
    };
    Highlight highlight() const;
    bool onRows() const { return onRows_; }

    // The item the highlight moves to from `from`: the following one (after the last comes item 1) at
    // which it may stop. One round at most: with no other such item the highlight stays where it is.
    int32_t nextItem(int32_t from) const;

    enum class Outcome {
        Waiting,
        Chosen,      // the highlighted item is chosen
        Moved,       // the highlight moved on (to another item, or to another row)
        EnteredRow,  // a choice on the rows: the first item of the row is now highlighted
        LeftRow,     // two rounds of the row without a choice: back to the rows, on the row after it
    };
    // The part of a pass after the inputs have set the flags. Choosing wins over moving on; a choice is
    // taken only when the highlighted item exists (a menu without items cannot be chosen from).
    // `feedback` sounds for every choice and every move; `moved(from, to)` tells the view (`to` as
    // highlighted() gives it).
    Outcome act(const std::function<void()>& feedback, const std::function<void(int32_t, int32_t)>& moved);

private:
    // In 64 bits: a menu may ask for any number of columns (scanByRows keeps at most count_ of them).
    int32_t rowCount() const { return static_cast<int32_t>((int64_t{count_} + columns_ - 1) / columns_); }
    int32_t firstOfRow(int32_t row) const { return static_cast<int32_t>(int64_t{row - 1} * columns_ + 1); }
    int32_t lastOfRow(int32_t row) const;
    // The first item of `row` at which the highlight may stop, 0 when none.
    int32_t firstStopInRow(int32_t row) const;
    int32_t stopsInRow(int32_t row) const;
    // The following row (cyclically) that has an item to stop at; `row` itself when no other has.
    int32_t nextRow(int32_t row) const;
    // The highlighted item while the row is highlighted.
    int32_t rowHighlight(int32_t row) const;
    Outcome choose(const std::function<void()>& feedback, const std::function<void(int32_t, int32_t)>& moved);
    Outcome moveOn(const std::function<void()>& feedback, const std::function<void(int32_t, int32_t)>& moved);

    int32_t count_;
    int32_t existing_;
    std::function<bool(int32_t)> canStopAt_;
    int32_t highlighted_ = 1;
    int32_t columns_ = 0;  // 0: item by item
    bool onRows_ = false;
    int32_t row_ = 1;
    int32_t movesInRow_ = 0;
};
