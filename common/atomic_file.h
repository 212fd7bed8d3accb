// Writing a whole file so that a crash, a full disk or an error never leaves it torn or empty:
// the bytes go to a temporary file in the same folder, are flushed, and the temporary is renamed
// over the target. Where the folder is not writable but the file is, the file is rewritten in place.
// A read-only file is never replaced: the write fails and the file stays as it was.
#pragma once
#include <string>
#include <string_view>

namespace atomic_file {

// Reads the whole file; false when it does not exist or cannot be read.
bool readAll(const std::string& path, std::string& bytes);

// Replaces the file's contents with `bytes`; false (and the old file untouched) on failure.
// `error`, when given, receives a reason a user can read.
bool writeAll(const std::string& path, std::string_view bytes, std::string* error = nullptr);

// For a file that could not be written: a reason a user can act on (in Japanese, like every text the
// programs show), found from the file and its folder as they are now.
std::string writeProblem(const std::string& path);

}  // namespace atomic_file
