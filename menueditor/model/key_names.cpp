#include "key_names.h"

namespace menupen {

namespace {

std::vector<KeyName> makeKeys() {
    std::vector<KeyName> keys;
    keys.push_back({27, "Esc", 0});
    for (int f = 1; f <= 12; ++f) keys.push_back({111 + f, "F" + std::to_string(f), 0});
    for (char d = '1'; d <= '9'; ++d) keys.push_back({d, std::string(1, d), 1});
    keys.push_back({'0', "0", 1});
    keys.push_back({8, "BackSpace", 1});
    keys.push_back({9, "Tab", 2});
    for (char c : std::string("QWERTYUIOP")) keys.push_back({c, std::string(1, c), 2});
    for (char c : std::string("ASDFGHJKL")) keys.push_back({c, std::string(1, c), 3});
    keys.push_back({13, "Enter", 3});
    for (char c : std::string("ZXCVBNM")) keys.push_back({c, std::string(1, c), 4});
    keys.push_back({32, "スペース", 5});
    keys.push_back({37, "←", 5});
    keys.push_back({38, "↑", 5});
    keys.push_back({40, "↓", 5});
    keys.push_back({39, "→", 5});
    keys.push_back({36, "Home", 6});
    keys.push_back({35, "End", 6});
    keys.push_back({33, "PageUp", 6});
    keys.push_back({34, "PageDown", 6});
    keys.push_back({45, "Insert", 6});
    keys.push_back({46, "Delete", 6});
    return keys;
}

}  // namespace

const std::vector<KeyName>& keyboardKeys() {
    static const std::vector<KeyName> keys = makeKeys();
    return keys;
}

std::string keyNameOf(int code) {
    for (const KeyName& key : keyboardKeys()) {
        if (key.code == code) return key.name;
    }
    return "コード " + std::to_string(code);
}

}  // namespace menupen
