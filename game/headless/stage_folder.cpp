#include "stage_folder.h"

#include <filesystem>

namespace hop4 {

StageFolder ResolveStageFolder(const std::string& argument) {
    // Lexically, not through the file system: a stage folder that is a symbolic link keeps the program
    // folder it is reached from, as the user named it.
    std::filesystem::path path = std::filesystem::absolute(argument).lexically_normal();
    if (!path.has_filename() && path.has_parent_path() && path != path.root_path()) path = path.parent_path();
    return {path.string(), path.parent_path().parent_path().string(), path.filename().string()};
}

}  // namespace hop4
