#include "gridpen_test_documents.h"

#include <dirent.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "sjis.h"
#include "utf8.h"

namespace gridpen::test {

std::vector<std::string> listFolder(const std::string& path) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path)) names.push_back(entry.path().filename());
    return names;
}

MapData makeDoc(const std::vector<std::string>& terrain, const std::vector<std::string>& background,
                const std::vector<std::string>& foreground) {
    MapData doc;
    const std::vector<std::string>* layers[] = {&terrain, &background, &foreground};
    for (int layer = 1; layer <= kLayerCount; ++layer) {
        int line = 1;
        for (const std::string& text : *layers[layer - 1]) doc.setLine(layer, line++, utf8::toU32(text));
    }
    return doc;
}

std::vector<std::string> layerLines(const MapData& doc, int layer, int count) {
    std::vector<std::string> lines;
    for (int line = 1; line <= count; ++line) lines.push_back(utf8::fromU32(doc.trimmedLine(layer, line)));
    return lines;
}

std::string sjisBytes(const std::string& utf8Text) { return sjis::encode(utf8Text); }

}  // namespace gridpen::test
