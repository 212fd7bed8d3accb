#include "menu_argument.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "path_lookup.h"

namespace kel6 {

std::string ExistingMenuPath(const std::string& path) { return path_lookup::resolveIgnoringCase(path); }

std::string WhyMenuIsRefused(const std::string& path) {
    const std::string name = "メニューファイル「" + path + "」";
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return name + "がありません。名前を確かめてください";
        return name + "を読めません: " + std::strerror(errno);
    }
    if (S_ISDIR(st.st_mode)) return name + "はフォルダです。メニューのファイルを指定してください";
    if (::access(path.c_str(), R_OK) != 0) return name + "を読めません: " + std::strerror(errno);
    return "";
}

}  // namespace kel6
