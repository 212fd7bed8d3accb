#include "switch_settings.h"

#include <algorithm>
#include <sstream>

namespace menupen {

const std::vector<std::string>& switchSettingKeys() {
    static const std::vector<std::string> keys = {"Interval1", "Accept", "Pause", "Scan", "Frame", "Speak"};
    return keys;
}

const std::vector<SwitchTime>& switchTimes() {
    static const std::vector<SwitchTime> times = {
        {"Interval1", 0.5, 10, 0.5, "目安 2〜4 秒。はじめは長めにして、慣れたら短く"},
        {"Accept", 0, 2, 0.1, "目安 0.3〜0.6 秒。ふるえや思わぬ押しで選ばないように"},
        {"Pause", 0, 5, 0.5, "目安 1〜2 秒。押し続けたままの手が次のメニューで選ばないように"},
    };
    return times;
}

std::map<std::string, std::string> switchSettingsOf(const MenuSettings& settings) {
    std::map<std::string, std::string> values;
    values["Interval1"] = std::to_string(settings.intervalMs);
    for (const std::string& key : switchSettingKeys()) {
        if (key == "Interval1") continue;
        const auto it = settings.extra.find(key);
        values[key] = it == settings.extra.end() ? "" : it->second;
    }
    return values;
}

MenuSettings withSwitchSettings(MenuSettings settings, const std::map<std::string, std::string>& values) {
    for (const auto& [key, value] : values) {
        if (std::find(switchSettingKeys().begin(), switchSettingKeys().end(), key) == switchSettingKeys().end())
            continue;
        if (key == "Interval1") {
            // A value that is no number leaves the menu's own time.
            try {
                settings.intervalMs = std::stoi(value);
            } catch (const std::exception&) {
            }
        } else {
            settings.extra[key] = value;
        }
    }
    return settings;
}

std::string switchSettingsText(const std::map<std::string, std::string>& values) {
    std::string text;
    for (const std::string& key : switchSettingKeys()) {
        const auto it = values.find(key);
        if (it != values.end()) text += key + "=" + it->second + "\n";
    }
    return text;
}

std::map<std::string, std::string> switchSettingsFromText(const std::string& text) {
    std::map<std::string, std::string> values;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = line.substr(0, eq);
        if (std::find(switchSettingKeys().begin(), switchSettingKeys().end(), key) != switchSettingKeys().end())
            values[key] = line.substr(eq + 1);
    }
    return values;
}

}  // namespace menupen
