#include "bus_address.h"

#include <sys/stat.h>

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> unescape(const std::string& value) {
    std::string out;
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '%') {
            out += value[i];
            continue;
        }
        if (i + 2 >= value.size()) return std::nullopt;
        const int high = hexValue(value[i + 1]), low = hexValue(value[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

// One "unix:key=value,..." entry: its socket, or nothing.
std::optional<BusAddress> unixEntry(const std::string& entry) {
    const std::string prefix = "unix:";
    if (entry.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
    const std::string pairs = entry.substr(prefix.size());
    size_t start = 0;
    while (start <= pairs.size()) {
        size_t end = pairs.find(',', start);
        if (end == std::string::npos) end = pairs.size();
        const std::string pair = pairs.substr(start, end - start);
        const size_t equals = pair.find('=');
        if (equals != std::string::npos) {
            const std::string key = pair.substr(0, equals);
            const auto value = unescape(pair.substr(equals + 1));
            if ((key == "path" || key == "abstract") && value && !value->empty()) {
                return BusAddress{*value, key == "abstract"};
            }
        }
        start = end + 1;
    }
    return std::nullopt;
}

}  // namespace

std::optional<BusAddress> sessionBusAddress(const char* setting, const char* runtimeDir, std::string& error) {
    if (setting && *setting) {
        const std::string list = setting;
        size_t start = 0;
        while (start <= list.size()) {
            size_t end = list.find(';', start);
            if (end == std::string::npos) end = list.size();
            if (auto address = unixEntry(list.substr(start, end - start))) return address;
            start = end + 1;
        }
        error = "DBUS_SESSION_BUS_ADDRESS \"" + list + "\" names no Unix socket";
        return std::nullopt;
    }
    if (runtimeDir && *runtimeDir) {
        const std::string path = std::string(runtimeDir) + "/bus";
        struct stat info {};
        if (::stat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode)) return BusAddress{path, false};
    }
    error = "DBUS_SESSION_BUS_ADDRESS is not set and there is no $XDG_RUNTIME_DIR/bus";
    return std::nullopt;
}
