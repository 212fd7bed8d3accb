#include "path_lookup.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <vector>

#include "vbtext.h"

namespace path_lookup {

namespace {

bool exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// The entry of `folder` whose name equals `part` except for case, or "" when none does.
std::string entryIgnoringCase(const std::string& folder, const std::string& part) {
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return "";
    const std::string wanted = vb::LCase(part);
    std::vector<std::string> matches;
    while (const dirent* e = ::readdir(dir)) {
        if (vb::LCase(e->d_name) == wanted) matches.emplace_back(e->d_name);
    }
    ::closedir(dir);
    if (matches.empty()) return "";
    return *std::min_element(matches.begin(), matches.end());
}

}  // namespace

std::string resolveIgnoringCase(const std::string& path) {
    if (path.empty() || exists(path)) return path;

    std::string resolved = path[0] == '/' ? "/" : "";
    size_t pos = path[0] == '/' ? 1 : 0;
    while (pos < path.size()) {
        const size_t start = pos;
        size_t slash = path.find('/', pos);
        std::string part = path.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos);
        pos = slash == std::string::npos ? path.size() : slash + 1;
        if (part.empty()) continue;  // doubled slashes

        std::string candidate = resolved + part;
        if (part != "." && part != ".." && !exists(candidate)) {
            std::string found = entryIgnoringCase(resolved, part);
            // Nothing there by any case: the rest is a file yet to be made, kept as written.
            if (found.empty()) return resolved + path.substr(start);
            candidate = resolved + found;
        }
        resolved = candidate + (slash == std::string::npos ? "" : "/");
    }
    return resolved;
}

}  // namespace path_lookup
