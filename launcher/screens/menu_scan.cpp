#include "menu_scan.h"

#include <algorithm>

MenuScan::MenuScan(int32_t count, int32_t existing, std::function<bool(int32_t)> canStopAt)
    : count_(std::max(count, 0)), existing_(std::clamp(existing, 0, std::max(count, 0))),
      canStopAt_(std::move(canStopAt)) {}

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
        if (highlighted_ >= 1 && highlighted_ <= existing_) {
            feedback();
            return Outcome::Chosen;
        }
        ChooseFlag = vb::False;  // nothing to choose: the press is used up
    }
    if (NextFlag) {
        NextFlag = vb::False;
        if (count_ == 0) return Outcome::Waiting;
        feedback();
        const int32_t from = highlighted_;
        highlighted_ = nextItem(from);
        moved(from, highlighted_);
        return Outcome::Moved;
    }
    return Outcome::Waiting;
}
