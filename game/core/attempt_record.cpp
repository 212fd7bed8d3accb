#include "attempt_record.h"

#include <algorithm>
#include <cstdio>

namespace hop4 {

namespace {

// A field of the line: tabs, line ends and other control characters become blanks.
std::string field(const std::string& text) {
    std::string out = text;
    for (char& c : out) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) c = ' ';
    }
    return out;
}

std::string seconds(int64_t ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(std::max<int64_t>(ms, 0)) / 1000.0);
    return text;
}

// The cell a map pixel lies in, rounded towards minus infinity as the game rounds.
int32_t cellOf(int32_t pixel) { return pixel >= 0 ? pixel / 32 : -((-pixel + 31) / 32); }

}  // namespace

void AttemptRecord::begin(const std::string& stage, std::time_t started, int64_t now, int64_t holdsBegun) {
    running_ = true;
    stage_ = stage;
    started_ = started;
    beganAt_ = now;
    holdsAtBegin_ = holdsBegun;
    lastProgress_ = now;
    longestWithout_ = 0;
    cellsSeen_.clear();
}

void AttemptRecord::notePlace(int32_t heroX, int32_t heroY, int64_t now) {
    if (!running_) return;
    longestWithout_ = std::max(longestWithout_, now - lastProgress_);  // the stretch up to this frame
    if (cellsSeen_.insert({cellOf(heroX), cellOf(heroY)}).second) lastProgress_ = now;
}

void AttemptRecord::end(const std::string& ending, int64_t now, int64_t holdsBegun, int32_t coins,
                        const std::string& settings) {
    longestWithout_ = std::max(longestWithout_, now - lastProgress_);
    running_ = false;
    std::tm local{};
    char stamp[32] = "";
    if (localtime_r(&started_, &local)) std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%S", &local);
    line_ = std::string(stamp) + "\t" + field(stage_) + "\t" + field(ending) + "\t" + std::to_string(coins) + "\t" +
            seconds(now - beganAt_) + "\t" + std::to_string(std::max<int64_t>(holdsBegun - holdsAtBegin_, 0)) + "\t" +
            seconds(longestWithout_) + "\t" + field(settings);
}

std::string AttemptRecord::header() {
    return "日時\tステージ\t終わり方\tコイン\t秒\t押した回数\t進まなかった最長秒\t設定";
}

}  // namespace hop4
