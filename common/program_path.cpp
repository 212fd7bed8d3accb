#include "program_path.h"

#include <unistd.h>

#include <climits>

namespace program {

std::string executablePath() {
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return "";
    return std::string(buf, static_cast<size_t>(n));
}

std::string folder() {
    std::string p = executablePath();
    size_t slash = p.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : p.substr(0, slash);
}

std::string baseName() {
    std::string p = executablePath();
    std::string name = p.substr(p.rfind('/') + 1);
    size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    return name;
}

std::string pathIn(const std::string& relative) {
    std::string f = folder();
    return f == "/" ? "/" + relative : f + "/" + relative;
}

}  // namespace program
