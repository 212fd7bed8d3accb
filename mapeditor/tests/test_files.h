// Temporary folders, raw file bytes and small documents for the gridpen tests.
#pragma once
#include <string>
#include <vector>

#include "map_data.h"
#include "temp_folder.h"

namespace gridpen::test {

using TempDir = ::TempFolder;
using ::readBytes;
using ::writeBytes;

std::vector<std::string> listFolder(const std::string& path);

// A document whose layers hold the given lines (UTF-8, column 1 first) from line 1 on.
MapData makeDoc(const std::vector<std::string>& terrain, const std::vector<std::string>& background = {},
                const std::vector<std::string>& foreground = {});

// Lines 1..count of a layer as UTF-8, trailing blanks removed.
std::vector<std::string> layerLines(const MapData& doc, int layer, int count);

// Shift-JIS bytes of UTF-8 text.
std::string sjisBytes(const std::string& utf8Text);

}  // namespace gridpen::test
