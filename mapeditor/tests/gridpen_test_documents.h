// Small documents, their lines and their Shift-JIS bytes for the gridpen tests (temporary folders and raw file
// bytes are testsupport's TempFolder, readBytes and writeBytes).
#pragma once
#include <string>
#include <vector>

#include "map_data.h"
#include "temp_folder.h"

namespace gridpen::test {

std::vector<std::string> listFolder(const std::string& path);

// A document whose layers hold the given lines (UTF-8, column 1 first) from line 1 on.
MapData makeDoc(const std::vector<std::string>& terrain, const std::vector<std::string>& background = {},
                const std::vector<std::string>& foreground = {});

// Lines 1..count of a layer as UTF-8, trailing blanks removed.
std::vector<std::string> layerLines(const MapData& doc, int layer, int count);

// Shift-JIS bytes of UTF-8 text.
std::string sjisBytes(const std::string& utf8Text);

}  // namespace gridpen::test
