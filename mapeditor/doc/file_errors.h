// Reasons, in the editor's Japanese, why a map file could not be read or written. The system's own text
// (English on most systems) may follow in brackets, for whoever needs the detail.
#pragma once
#include <string>

namespace gridpen {

// The reason for an error number of a failed file operation.
std::string reasonForError(int err);

// Why writing `path` failed, found by looking at the place after the failure; `systemText` (the writer's own
// message) follows in brackets when it is not empty.
std::string writeFailureReason(const std::string& path, const std::string& systemText);

}  // namespace gridpen
