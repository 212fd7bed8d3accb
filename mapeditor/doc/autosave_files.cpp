#include "autosave_files.h"

#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "atomic_file.h"
#include "map_file.h"
#include "user_folders.h"

namespace gridpen {
namespace {

namespace fs = std::filesystem;

std::string mapFile(const std::string& folder, long pid) {
    return folder + "/autosave-" + std::to_string(pid) + ".TXT";
}
std::string nameFile(const std::string& folder, long pid) {
    return folder + "/autosave-" + std::to_string(pid) + ".name";
}

// A process that cannot be signalled because it belongs to someone else still runs.
bool processRuns(long pid) { return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM); }

}  // namespace

bool writeAutosave(const std::string& folder, long pid, const MapData& doc, const std::string& originalPath,
                   std::string& error) {
    if (!user_folders::makeFolder(folder, error)) return false;
    const WriteReport report = MapWrite(doc, mapFile(folder, pid));
    if (!report.ok) {
        error = report.error;
        return false;
    }
    return atomic_file::writeAll(nameFile(folder, pid), originalPath, &error);
}

void removeAutosave(const std::string& folder, long pid) {
    std::error_code ec;
    fs::remove(mapFile(folder, pid), ec);
    fs::remove(nameFile(folder, pid), ec);
}

std::vector<AutosaveLeftover> findAutosaveLeftovers(const std::string& folder) {
    std::vector<AutosaveLeftover> found;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        static const std::string kPrefix = "autosave-", kSuffix = ".TXT";
        if (name.size() <= kPrefix.size() + kSuffix.size() || name.compare(0, kPrefix.size(), kPrefix) != 0 ||
            name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0)
            continue;
        const std::string digits = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
        if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9) continue;
        const long pid = std::stol(digits);
        if (processRuns(pid)) continue;
        AutosaveLeftover leftover;
        leftover.mapPath = it->path().string();
        leftover.namePath = nameFile(folder, pid);
        atomic_file::readAll(leftover.namePath, leftover.originalPath);
        struct stat st {};
        if (::stat(leftover.mapPath.c_str(), &st) == 0) leftover.savedAt = st.st_mtime;
        found.push_back(std::move(leftover));
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.savedAt > b.savedAt; });
    return found;
}

void removeLeftover(const AutosaveLeftover& leftover) {
    std::error_code ec;
    fs::remove(leftover.mapPath, ec);
    fs::remove(leftover.namePath, ec);
}

}  // namespace gridpen
