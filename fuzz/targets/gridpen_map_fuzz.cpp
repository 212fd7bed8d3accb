// gridpen's MapRead on any file. A file that reads whole must write back with nothing it cannot hold; any
// file that reads must write back and read again to the same document (bytes that are not Shift-JIS included),
// or else count what it replaced, and a second write must give the same bytes; "on" and the automatic fill must
// run on whatever was read. What the editor writes never reads as a loss of content, and the game, which splits
// it into layers with no limit of lines, finds the same layers and lines in it (maptext_cross_reader_test runs
// the game's own loader on the corpora).
// Built twice: gridpen_map on a small document (24 lines of 40 columns), where short inputs reach every limit
// and hundreds run a second, and gridpen_map_full on the editor's 999 x 1000 document.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "fuzz_support.h"
#include "layer_commands.h"
#include "map_data.h"
#include "map_file.h"
#include "map_text_codec.h"
#include "map_text_layers.h"
#include "map_text_line.h"

namespace {

// Lines are blank-padded to the document's width, so equal trimmed lines are equal lines; comparing them costs
// what the documents hold instead of every cell.
bool sameDocument(const gridpen::MapData& a, const gridpen::MapData& b) {
    for (int layer = 1; layer <= gridpen::kLayerCount; ++layer) {
        for (int line = 1; line <= gridpen::kLineCount; ++line) {
            if (a.trimmedLine(layer, line) != b.trimmedLine(layer, line)) return false;
        }
    }
    return true;
}

// The written text split as the game splits it: every layer that the document read back from it ends at an end
// line has, in the game's split too, that many lines ending at that end line, with the document's lines as their
// contents.
bool sameLayersAsTheGame(const gridpen::MapData& doc, const std::string& written) {
    const std::u32string text = maptext::decodeShiftJis(written);
    const maptext::MapTextLayers game = maptext::splitLayers(text);
    for (int layer = 1; layer <= gridpen::kLayerCount; ++layer) {
        int end = 0;
        for (int line = 1; line <= gridpen::kLineCount && end == 0; ++line)
            if (gridpen::isEndLine(doc, layer, line)) end = line;
        if (end == 0) return true;  // a layer the document holds whole: the game reads on into the next layer
        const maptext::MapTextLayer& read = game.layers[layer - 1];
        if (!read.ended || read.lines.size() != static_cast<std::size_t>(end)) return false;
        for (int line = 1; line <= end; ++line) {
            const std::u32string_view content = maptext::lineContent(read.lines[line - 1]);
            if (content.substr(0, content.find_last_not_of(U' ') + 1) != doc.trimmedLine(layer, line)) return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The full-size documents are 12 MB each: kept across inputs, as the editor keeps its one document.
    static auto doc = std::make_unique<gridpen::MapData>();
    static auto again = std::make_unique<gridpen::MapData>();

    const std::string in = fuzz::writeFile("in.txt", std::string_view(reinterpret_cast<const char*>(data), size));
    gridpen::MapClear(*doc);
    const gridpen::ReadReport read = gridpen::MapRead(*doc, in);
    if (!read.ok) return 0;
    // A read that says it lost nothing did: then no line was cut and the lines lacking a terminator were blank.
    if (read.loss == gridpen::ReadReport::Loss::None) FUZZ_CHECK(read.cutLines == 0, "a cut line was not reported");

    const std::string out = (fuzz::scratch() / "out.txt").string();
    const gridpen::WriteReport written = gridpen::MapWrite(*doc, out);
    FUZZ_CHECK(written.ok, "a document that was read could not be written");
    gridpen::MapClear(*again);
    const gridpen::ReadReport reread = gridpen::MapRead(*again, out);
    FUZZ_CHECK(reread.ok, "a written map could not be read back");
    FUZZ_CHECK(reread.loss == gridpen::ReadReport::Loss::None, "a map as the editor writes it reads as a loss");
    // A read that lost content may leave a kept lead byte in the last column, where nothing can part it from the
    // terminator; the editor never writes such a document back over its file, and otherwise says what it replaced.
    if (read.loss == gridpen::ReadReport::Loss::None)
        FUZZ_CHECK(written.replacedCharacters == 0, "a document that was read whole holds something it cannot write");
    FUZZ_CHECK(written.replacedCharacters > 0 || sameDocument(*doc, *again),
               "a written map reads back to another document and nothing was counted as replaced");
    const std::string first = fuzz::readFile(out);
    FUZZ_CHECK(sameLayersAsTheGame(*again, first), "the game splits a written map into other layers than gridpen");
    FUZZ_CHECK(gridpen::MapWrite(*again, out).ok, "a map read back could not be written again");
    FUZZ_CHECK(fuzz::readFile(out) == first, "a map written twice changes the second time");

    gridpen::CopyTerrainWalls(*doc);
    gridpen::AutoFill(*doc);
    return 0;
}
