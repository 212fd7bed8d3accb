// Small helpers the launcher's tests share: files written in Shift-JIS, the test child's record (the
// temporary folder is the suite's TempFolder).
#pragma once
#include <string>
#include <vector>

#include "temp_folder.h"

// Writes UTF-8 lines to `path` as Shift-JIS with CR LF line ends.
void writeSjisLines(const std::string& path, const std::vector<std::string>& lines);
// The file's lines decoded to UTF-8, line ends removed (empty when the file is missing).
std::vector<std::string> readSjisLines(const std::string& path);
bool fileExists(const std::string& path);
// Waits (5 s at most) until `path` exists.
bool waitForFile(const std::string& path);
// A 1 × 1 picture in the BMP format, which every menu screen can show.
void writeTinyBmp(const std::string& path);

// A portable suite folder in `folder`: the terminal launcher copied in as "kel6" beside a data/ folder, so the
// launcher's folder (where "exerunwait" runs programs, and finds "kel6" first) is `folder`. Returns its path.
std::string portableLauncherIn(const std::string& folder);

// "key value" lines of a test child's record: the values of one key, in order.
std::vector<std::string> recordValues(const std::string& recordPath, const std::string& key);
