// The scanning logic every menu screen shares, free of widgets: the three flags, the highlighted item,
// and what one pass of a screen's loop does with the flags once the inputs have been read.
#pragma once
#include <cstdint>
#include <functional>

#include "vbtext.h"

class MenuScan {
public:
    // Items 1 to `count` take part in the scanning; `existing` of them (1 to existing) name an item of the
    // menu, the rest are shown empty. The highlight stops only at items for which `canStopAt` holds.
    MenuScan(int32_t count, int32_t existing, std::function<bool(int32_t)> canStopAt);

    vb::Flag ClosedFlag = vb::False;  // the window has been closed
    vb::Flag ChooseFlag = vb::False;  // choose the highlighted item
    vb::Flag NextFlag = vb::False;    // move the highlight on

    // The highlight always starts at item 1, whatever its command word.
    int32_t highlighted() const { return highlighted_; }

    // The item the highlight moves to from `from`: the following one (after the last comes item 1) at
    // which it may stop. One round at most: with no other such item the highlight stays where it is.
    int32_t nextItem(int32_t from) const;

    enum class Outcome { Waiting, Chosen, Moved };
    // The part of a pass after the inputs have set the flags. Choosing wins over moving on; a choice is
    // taken only when the highlighted item exists (a menu without items cannot be chosen from).
    // `feedback` sounds for every choice and every move; `moved(from, to)` tells the view.
    Outcome act(const std::function<void()>& feedback, const std::function<void(int32_t, int32_t)>& moved);

private:
    int32_t count_;
    int32_t existing_;
    std::function<bool(int32_t)> canStopAt_;
    int32_t highlighted_ = 1;
};
