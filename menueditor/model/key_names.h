// The keys a menu item can send, as a keyboard-like list: each with the virtual-key code "keyasc" takes and
// the name shown to the person who sets the menu up.
#pragma once
#include <string>
#include <vector>

namespace menupen {

struct KeyName {
    int code;          // virtual-key code
    std::string name;  // as shown in the list ("A", "Enter", "↑", "F5", "スペース")
    int row;           // the keyboard row it is shown in (0 = function keys, 1 = digits, ...)
};

// Every key of the list, row by row, left to right.
const std::vector<KeyName>& keyboardKeys();

// The shown name of a code; "コード N" for a code the list does not have.
std::string keyNameOf(int code);

}  // namespace menupen
