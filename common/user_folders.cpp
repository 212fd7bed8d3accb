#include "user_folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "atomic_file.h"
#include "checked_read.h"
#include "profile_image.h"
#include "program_path.h"

namespace user_folders {
namespace {

std::string environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string accountHome() {
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return "/";
}

bool isFolder(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool isFile(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The folder above the program's folder: "/usr" for "/usr/bin", "" for "/bin" or "/".
std::string prefixOf(const std::string& programFolder) {
    const size_t slash = programFolder.rfind('/');
    if (slash == std::string::npos || slash == 0) return "";
    return programFolder.substr(0, slash);
}

// The XDG rules ignore a value that is empty or not an absolute path.
std::string baseFolder(const std::string& xdgValue, const std::string& home, const char* underHome) {
    if (!xdgValue.empty() && xdgValue.front() == '/') return xdgValue;
    return (home == "/" ? "" : home) + "/" + underHome;
}

}  // namespace

Environment currentEnvironment() {
    Environment env;
    env.programFolder = program::folder();
    env.home = environmentValue("HOME");
    // A relative HOME would put the user's folders under whatever folder the program was started in.
    if (env.home.empty() || env.home.front() != '/') env.home = accountHome();
    env.xdgConfigHome = environmentValue("XDG_CONFIG_HOME");
    env.xdgStateHome = environmentValue("XDG_STATE_HOME");
    return env;
}

Layout layoutOf(const Environment& env) {
    return isFolder(env.programFolder + "/data") ? Layout::Portable : Layout::Installed;
}

std::string configFolderOf(const Environment& env, const std::string& program) {
    if (layoutOf(env) == Layout::Portable) return env.programFolder;
    return baseFolder(env.xdgConfigHome, env.home, ".config") + "/" + program;
}

std::string stateFolderOf(const Environment& env, const std::string& program) {
    if (layoutOf(env) == Layout::Portable) return env.programFolder;
    return baseFolder(env.xdgStateHome, env.home, ".local/state") + "/" + program;
}

std::string dataFolderOf(const Environment& env, const std::string& share) {
    if (layoutOf(env) == Layout::Portable) return env.programFolder;
    return prefixOf(env.programFolder) + "/share/" + share;
}

std::string programPathOf(const Environment& env, const std::string& name) {
    const std::string beside = (env.programFolder == "/" ? "" : env.programFolder) + "/" + name;
    if (layoutOf(env) == Layout::Portable) return beside;
    const std::string prefix = prefixOf(env.programFolder);
    for (const std::string& candidate : {beside, prefix + "/games/" + name, prefix + "/bin/" + name}) {
        if (isFile(candidate) && access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return beside;
}

Layout layout() { return layoutOf(currentEnvironment()); }
std::string configFolder(const std::string& program) { return configFolderOf(currentEnvironment(), program); }
std::string stateFolder(const std::string& program) { return stateFolderOf(currentEnvironment(), program); }
std::string dataFolder(const std::string& share) { return dataFolderOf(currentEnvironment(), share); }
std::string programPath(const std::string& name) { return programPathOf(currentEnvironment(), name); }

bool makeFolder(const std::string& folder, std::string& error) {
    if (folder.empty()) {
        error = "empty folder name";
        return false;
    }
    for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = slash == std::string::npos ? folder : folder.substr(0, slash);
        if (!part.empty() && mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            error = part + ": " + std::strerror(errno);
            return false;
        }
        if (slash == std::string::npos) break;
    }
    if (!isFolder(folder)) {
        error = folder + ": not a folder";
        return false;
    }
    return true;
}

std::string folderOf(const std::string& file) {
    const size_t slash = file.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : file.substr(0, slash);
}

bool seedFile(const std::string& file, const std::string& sample, std::string& error) {
    if (access(file.c_str(), F_OK) == 0) return true;
    std::string bytes;
    const checked_read::Result read = checked_read::readFile(sample, profile::kLargestFile, bytes);
    if (!read.ok()) {
        error = "cannot read " + sample + ": " + checked_read::reason(read, profile::kLargestFile);
        return false;
    }
    if (!makeFolder(folderOf(file), error)) return false;
    return atomic_file::writeAll(file, bytes, &error);
}

std::string lastFolder(const std::string& memo, const std::string& fallback) {
    std::string folder;
    if (!atomic_file::readAll(memo, folder)) return fallback;
    while (!folder.empty() && (folder.back() == '\n' || folder.back() == '\r')) folder.pop_back();
    return !folder.empty() && folder.front() == '/' && isFolder(folder) ? folder : fallback;
}

bool keepLastFolder(const std::string& memo, const std::string& folder, std::string& error) {
    if (!makeFolder(folderOf(memo), error)) return false;
    return atomic_file::writeAll(memo, folder + "\n", &error);
}

}  // namespace user_folders
