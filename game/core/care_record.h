// The caregiver's record beside the play log: "hop4-record.tsv" in the log folder, UTF-8, one tab-separated
// line per attempt at a stage (AttemptRecord::line), under a first line naming the columns. The play log stays
// as it is; this file is the one to open in a spreadsheet.
#pragma once
#include <string>

#include "outcome.h"

namespace care_record {

inline constexpr const char* FileName = "hop4-record.tsv";

// Appends `line` and LF to the record in `folder` (made when missing; a new file starts with `header`). The
// line goes out in one append, so a failure never leaves half a line; the reason names the file.
Outcome append(const std::string& folder, const std::string& header, const std::string& line);

}  // namespace care_record
