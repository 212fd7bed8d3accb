// Whether two paths name one file (the same file through a link, a relative path or ".." counts too).
#pragma once
#include <string>

namespace gridpen {

// False when either path does not name an existing file.
bool isSameFile(const std::string& a, const std::string& b);

}  // namespace gridpen
