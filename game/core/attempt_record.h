// One attempt at a stage as a caregiver reads it afterwards: when it began, how it ended, how long it took,
// how often the button went down, and the longest stretch in which the hero reached no cell it had not been
// in before (the longest time without progress, wherever the stage leads: right, up or back). Free of files
// and of the clock: the game hands in the times.
#pragma once
#include <cstdint>
#include <ctime>
#include <set>
#include <string>
#include <utility>

namespace hop4 {

class AttemptRecord {
public:
    // A new attempt at `stage` begins at tick `now` (milliseconds), wall-clock `started`, with `holdsBegun` as the
    // button's count of holds (HeldButtons::holdsBegun) so far.
    void begin(const std::string& stage, std::time_t started, int64_t now, int64_t holdsBegun);
    bool running() const { return running_; }

    // The hero's place in a frame of play: a cell it has not been in before is progress.
    void notePlace(int32_t heroX, int32_t heroY, int64_t now);

    // The attempt is over, ended as `ending` says ("goal", "やめる", "もう一度", "Esc", "idle"); `settings` is the
    // settings in force, as one text. The line is kept for line().
    void end(const std::string& ending, int64_t now, int64_t holdsBegun, int32_t coins, const std::string& settings);

    // The last ended attempt as one line of the record file, without the line end: the local date and time in
    // ISO 8601 (2026-05-25T14:03:09), stage, ending, coins, seconds played, presses, the longest seconds
    // without progress (one decimal each), settings; separated by tabs. Tabs and line ends inside a field
    // become blanks.
    const std::string& line() const { return line_; }

    // The first line of a new record file: the names of the columns.
    static std::string header();

private:
    bool running_ = false;
    std::string stage_;
    std::time_t started_ = 0;
    int64_t beganAt_ = 0;
    int64_t holdsAtBegin_ = 0;
    int64_t lastProgress_ = 0;
    int64_t longestWithout_ = 0;
    std::set<std::pair<int32_t, int32_t>> cellsSeen_;
    std::string line_;
};

}  // namespace hop4
