// The one-button choice a player meets on a long hold or after a long idle time: a short list whose highlight
// starts on the first item and moves on by itself after a fixed time (after the last item comes the first),
// so one press is enough to choose any item. Free of drawing and of the clock: the screen hands in the time.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game.h"

namespace hop4 {

// The item's text on screen: "続ける", "もう一度", "やめる".
std::string LeaveChoiceText(LeaveChoice item);

// The items offered: もう一度 only while there is a stage to start again.
std::vector<LeaveChoice> LeaveChoiceItems(bool stageInProgress);

// The highlight's time on each item: `scanMs`, or 2000 ms for a time of 0 or less.
int64_t ChoiceScanPeriod(int32_t scanMs);

class OneButtonChoice {
public:
    OneButtonChoice(std::vector<LeaveChoice> items, int64_t scanPeriodMs, int64_t now);

    // Moves the highlight on by one item for every whole scan period since it last moved. True when it moved.
    bool advance(int64_t now);
    LeaveChoice highlighted() const { return items_[index_]; }
    std::size_t highlightedIndex() const { return index_; }
    const std::vector<LeaveChoice>& items() const { return items_; }

private:
    std::vector<LeaveChoice> items_;
    int64_t period_;
    int64_t movedAt_;
    std::size_t index_ = 0;
};

}  // namespace hop4
