// How a switch user works a menu: the scanning time, the hold, the pause, row scanning, the frame and speech.
// Set once, they serve every menu: a menu made from another takes its switch settings, and a new menu starts
// with the ones last used (kept in menupen's state folder).
#pragma once
#include <map>
#include <string>
#include <vector>

#include "menu_state.h"

namespace menupen {

// The [Kel6] keys that make up the switch settings: Interval1, Accept, Pause, Scan, Frame, Speak.
const std::vector<std::string>& switchSettingKeys();

// A time the editor offers in seconds, with the range switch users need and a value to start from.
struct SwitchTime {
    std::string key;        // Interval1, Accept, Pause
    double minSeconds = 0;  // the least the editor offers (0 also means "not used" / "does not move")
    double maxSeconds = 0;  // the most it offers (a file's larger value is kept as it is)
    double stepSeconds = 0;
    std::string suggestion;  // Japanese, shown beside the field
};
const std::vector<SwitchTime>& switchTimes();

// The switch settings of `settings` as key -> value as the file spells it ("" = not given; Interval1 in ms).
std::map<std::string, std::string> switchSettingsOf(const MenuSettings& settings);
// `settings` with the switch settings of `values` in place of its own.
MenuSettings withSwitchSettings(MenuSettings settings, const std::map<std::string, std::string>& values);

// The switch settings as the lines of a small text file ("Key=value"), and read back (unknown keys ignored).
std::string switchSettingsText(const std::map<std::string, std::string>& values);
std::map<std::string, std::string> switchSettingsFromText(const std::string& text);

}  // namespace menupen
