// Writing a whole file so that a crash, a full disk or an error never leaves it torn or empty: the bytes go to
// a temporary file beside the target, with their room on the disk reserved first, are flushed, and the
// temporary is renamed over the target; then the folder is flushed so the new name survives a power cut.
//
// Only a regular file, or a name where nothing is, is ever written: a folder, device, pipe or socket at the path
// is refused, and so is a read-only file. A symbolic link stays as it is and the regular file it leads to is
// written; a link that leads nowhere is refused with the place it names (a menu on a stick that is not plugged
// in must not come back as a new empty file). There is no way round the temporary file: where none can be made
// beside the target (a folder that refuses new files, a full disk), the write is refused with the reason and the
// old file stays as it was, since rewriting the only copy in place is what tears it.
//
// Temporary files of this writer that a killed program left behind are removed once they are a day old, the next
// time a file is written into their folder.
#pragma once
#include <string>
#include <string_view>

#include "outcome.h"

namespace atomic_file {

// Reads the whole of a small file (a memo, a sample to copy) through checked_read: a regular file of at most
// 16 MB, opened without waiting. False when it does not exist or cannot be read; checked_read::readFile gives
// the reason where a caller shows it.
bool readAll(const std::string& path, std::string& bytes);

// Replaces the file's contents with `bytes` (see above). On failure the old file is untouched and the reason, in
// Japanese like every text the programs show, names the file and what stood in the way.
Outcome replace(const std::string& path, std::string_view bytes);

// The same, for callers that keep a flag: false on failure, with the reason in `error` when given.
bool writeAll(const std::string& path, std::string_view bytes, std::string* error = nullptr);

// For a file that could not be written: a reason a user can act on, found from the file and its folder as they
// are now (for callers that learn of the failure without its reason).
std::string writeProblem(const std::string& path);

}  // namespace atomic_file
