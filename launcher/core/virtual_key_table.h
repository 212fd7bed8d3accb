// Windows virtual-key codes, as menu files name keys, and the key each one means: one table with two
// columns, the X11 keysym (for XTest) and the Linux input event code (for the virtual keyboard on
// /dev/uinput). Pure data: no X connection or device is needed to ask.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vk {

constexpr int kShift = 16;
constexpr int kControl = 17;
constexpr int kAlt = 18;

// The keysym of the key a code means (the key, not a character: 65 "A" is the A key, keysym "a");
// 0 when the code names no key (mouse buttons, unassigned and vendor codes).
uint32_t keysymFor(int code);

// Every keysym that counts as the code being down: 16 (Shift) is either Shift key, 160 only the left.
std::vector<uint32_t> keysymsHeldAs(int code);

// The input event code (KEY_*) of the key a code means, at its place on a US-layout PC keyboard;
// 0 when the code names no key the virtual keyboard has.
uint16_t inputCodeFor(int code);

// Every input event code that counts as the code being down, as keysymsHeldAs does for keysyms.
std::vector<uint16_t> inputCodesHeldAs(int code);

// The code that "key" sends for its parameter: the code page 932 byte of its first character.
// None for an empty parameter or a first character that takes two bytes (or none) in code page 932.
std::optional<int> codeOfKeyParameter(const std::string& p1);

// The code that "keyasc" sends for its parameter: the number the text starts with, rounded half to
// even. None when it lies outside 0 to 255.
std::optional<int> codeOfKeyascParameter(const std::string& p1);

}  // namespace vk
