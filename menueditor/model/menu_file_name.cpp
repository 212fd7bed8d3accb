#include "menu_file_name.h"

namespace menupen {

std::string withMenuExtension(const std::string& path) {
    const size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // A leading dot makes a hidden file, not an extension (".menu" has none).
    const size_t dot = name.rfind('.');
    if (name.empty() || (dot != std::string::npos && dot > 0)) return path;
    return path + ".ini";
}

}  // namespace menupen
