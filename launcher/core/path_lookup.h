// Paths named inside menu command lines reach the launcher in lower case (the whole line is lowered
// when the file is read). On a file system that tells upper from lower case such a path would miss a
// file named "Games/Hop4"; like the file systems menu files were first written for, we then find the
// file whatever the case of its name.
#pragma once
#include <string>

namespace path_lookup {

// The path itself when it exists; otherwise the path whose every part is the existing entry of
// that folder with the same name except for case (the first in name order when several match).
// From the first part that exists under no case on, the rest is kept as written.
std::string resolveIgnoringCase(const std::string& path);

}  // namespace path_lookup
