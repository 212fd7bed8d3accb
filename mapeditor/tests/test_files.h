// Temporary folders, raw file bytes and small documents for the gridpen tests.
#pragma once
#include <string>
#include <vector>

#include "map_data.h"

namespace gridpen::test {

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

void writeBytes(const std::string& path, const std::string& bytes);
std::string readBytes(const std::string& path);
std::vector<std::string> listFolder(const std::string& path);

// A document whose layers hold the given lines (UTF-8, column 1 first) from line 1 on.
MapData makeDoc(const std::vector<std::string>& terrain, const std::vector<std::string>& background = {},
                const std::vector<std::string>& foreground = {});

// Lines 1..count of a layer as UTF-8, trailing blanks removed.
std::vector<std::string> layerLines(const MapData& doc, int layer, int count);

// Shift-JIS bytes of UTF-8 text.
std::string sjisBytes(const std::string& utf8Text);

}  // namespace gridpen::test
