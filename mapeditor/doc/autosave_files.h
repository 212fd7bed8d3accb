// The autosave of a document with unsaved changes, and what a crashed editor left behind. Each running editor
// writes its document to "autosave-<process id>.TXT" in the user's state folder, with the name of the file it
// belongs to in "autosave-<process id>.name" (UTF-8, empty for an untitled document); both go when the work
// is saved or the window closes. Files of a process that no longer runs are a crash's leftovers.
#pragma once
#include <string>
#include <vector>

#include "map_data.h"

namespace gridpen {

struct AutosaveLeftover {
    std::string mapPath;       // the autosaved document
    std::string namePath;      // the file beside it that names the document's own file
    std::string originalPath;  // the document's own file; empty for an untitled one
    long long savedAt = 0;     // when it was written, seconds since the epoch
};

// Writes the document and its file's name for process `pid`; false with `error` set when it cannot.
bool writeAutosave(const std::string& folder, long pid, const MapData& doc, const std::string& originalPath,
                   std::string& error);
// Removes the autosave of process `pid`, if any.
void removeAutosave(const std::string& folder, long pid);
// The autosaves in `folder` of processes that no longer run, newest first.
std::vector<AutosaveLeftover> findAutosaveLeftovers(const std::string& folder);
// Removes a leftover's two files.
void removeLeftover(const AutosaveLeftover& leftover);

}  // namespace gridpen
