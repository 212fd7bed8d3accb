#include "one_button_choice.h"

namespace hop4 {

std::string LeaveChoiceText(LeaveChoice item) {
    switch (item) {
        case LeaveChoice::Continue: return "続ける";
        case LeaveChoice::Again: return "もう一度";
        case LeaveChoice::Quit: return "やめる";
    }
    return {};
}

std::vector<LeaveChoice> LeaveChoiceItems(bool stageInProgress) {
    if (stageInProgress) return {LeaveChoice::Continue, LeaveChoice::Again, LeaveChoice::Quit};
    return {LeaveChoice::Continue, LeaveChoice::Quit};
}

int64_t ChoiceScanPeriod(int32_t scanMs) { return scanMs > 0 ? scanMs : 2000; }

OneButtonChoice::OneButtonChoice(std::vector<LeaveChoice> items, int64_t scanPeriodMs, int64_t now)
    : items_(std::move(items)), period_(scanPeriodMs > 0 ? scanPeriodMs : 1), movedAt_(now) {}

bool OneButtonChoice::advance(int64_t now) {
    if (items_.size() < 2 || now - movedAt_ < period_) return false;
    const int64_t steps = (now - movedAt_) / period_;
    movedAt_ += steps * period_;
    index_ = (index_ + static_cast<std::size_t>(steps % static_cast<int64_t>(items_.size()))) % items_.size();
    return true;
}

}  // namespace hop4
