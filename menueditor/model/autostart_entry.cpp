#include "autostart_entry.h"

#include <cstdlib>
#include <sstream>

namespace menupen {

namespace {

const char* const kExecKey = "Exec=";

// One argument of Exec: quoted, with the characters the quoting rule names escaped by a backslash; then the
// backslashes of the result escaped again as a string value needs, and '%' doubled (no field codes).
std::string execArgument(const std::string& argument) {
    std::string quoted = "\"";
    for (char c : argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        quoted += c;
    }
    quoted += '"';
    std::string value;
    for (char c : quoted) {
        if (c == '\\')
            value += "\\\\";
        else if (c == '%')
            value += "%%";
        else
            value += c;
    }
    return value;
}

// The arguments of an Exec value written by execArgument (or plain words): the escapes undone.
std::vector<std::string> execArguments(const std::string& value) {
    std::string unescaped;  // the string value's escapes and "%%"
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == '\\') {
            unescaped += '\\';
            ++i;
        } else if (value[i] == '%' && i + 1 < value.size() && value[i + 1] == '%') {
            unescaped += '%';
            ++i;
        } else {
            unescaped += value[i];
        }
    }
    std::vector<std::string> args;
    std::string current;
    bool quoted = false, any = false;
    for (size_t i = 0; i < unescaped.size(); ++i) {
        const char c = unescaped[i];
        if (quoted && c == '\\' && i + 1 < unescaped.size()) {
            current += unescaped[++i];
        } else if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if (c == ' ' && !quoted) {
            if (any || !current.empty()) args.push_back(current);
            current.clear();
            any = false;
        } else {
            current += c;
        }
    }
    if (any || !current.empty()) args.push_back(current);
    return args;
}

}  // namespace

std::string autostartEntryPath(const std::string& home, const std::string& xdgConfigHome) {
    const std::string config = !xdgConfigHome.empty() && xdgConfigHome[0] == '/' ? xdgConfigHome : home + "/.config";
    return config + "/autostart/kel6-menu.desktop";
}

std::string autostartEntryPath() {
    const char* home = std::getenv("HOME");
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    return autostartEntryPath(home ? home : "", xdg ? xdg : "");
}

std::string autostartEntryText(const std::string& launcher, const std::string& menu) {
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=kel6 menu\n"
           "Name[ja]=kel6 メニュー\n"
           "Comment=Shows the switch menu at login (made by menupen)\n"
           "Comment[ja]=ログイン時にスイッチのメニューを出します（menupen が作りました）\n" +
           std::string(kExecKey) + execArgument(launcher) + " " + execArgument(menu) +
           "\n"
           "Terminal=false\n"
           "X-GNOME-Autostart-enabled=true\n";
}

std::string autostartMenuOf(const std::string& entryText) {
    std::istringstream lines(entryText);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(kExecKey, 0) != 0) continue;
        const std::vector<std::string> args = execArguments(line.substr(std::string(kExecKey).size()));
        if (args.size() == 2 && args[0].size() >= 4 && args[0].compare(args[0].size() - 4, 4, "kel6") == 0)
            return args[1];
        return "";
    }
    return "";
}

}  // namespace menupen
