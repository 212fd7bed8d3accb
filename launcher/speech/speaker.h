// Where a menu's words go: a voice that says one thing at a time. Every call returns at once; saying
// something new cuts off whatever this program was still saying.
#pragma once
#include <string>
#include <vector>

class Speaker {
public:
    virtual ~Speaker() = default;
    // Cuts off what is being said and says `text` (UTF-8).
    virtual void say(const std::string& text) = 0;
    // Cuts off what is being said.
    virtual void silence() = 0;
    // The texts of a menu that has just come up: whatever a speaker makes of a text before saying it is made
    // now, beside the menu, so that saying it later waits for nothing. Says nothing itself.
    virtual void prepare(const std::vector<std::string>& texts) { (void)texts; }
};
