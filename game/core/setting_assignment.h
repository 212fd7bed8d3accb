// hop4 --set KEY=VALUE: one key of section 設定 written into the player's hop4.ini without a text editor, so a
// caregiver can switch on what a one-switch player needs (長押しメニュー=3000, リピート無視=True...). Only the
// game's own keys are taken, each with a value of its type (a whole number, or True / False); every other line
// of the file stays as it is, and the game writes back every key at its next start.
#pragma once
#include <string>
#include <string_view>

#include "outcome.h"

namespace hop4 {

// Writes the assignment into `iniFile` (made, with its folder, when missing). Not done, and the file untouched,
// for an unknown key, a value that does not fit the key, or a file that cannot be read or written; the reason
// says which.
Outcome AssignSetting(const std::string& iniFile, std::string_view assignment);

// The keys --set takes, for the usage text: "移動速度, ジャンプ力, ...".
std::string AssignableKeys();

}  // namespace hop4
