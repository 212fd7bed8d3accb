// The words a menu shows, and kel6 writes on stderr, when a program of a chosen item could not be started:
// a caregiver must see at once which program and why, not a menu that only redraws.
#pragma once
#include <string>

namespace start_notice {

// 「NAME」を始められません: REASON, where NAME is the program's file name without its folder.
std::string text(const std::string& program, const std::string& reason);

}  // namespace start_notice
