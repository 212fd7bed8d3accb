// A map text file's three layers, one after another: terrain, background, foreground. A layer is its header
// line and its rows; its last line, the end line, is the first whose content holds the end mark (a header that
// holds it is the whole layer). Nothing after the third layer is read.
#pragma once
#include <array>
#include <cstddef>
#include <limits>
#include <string_view>
#include <vector>

namespace maptext {

constexpr int kLayers = 3;  // terrain, background, foreground
constexpr std::size_t kUnlimited = std::numeric_limits<std::size_t>::max();

struct MapTextLayer {
    std::vector<std::u32string_view> lines;  // as in the file without line ends: the header, then the rows
    int firstFileLine = 0;  // the file line of the header (1 = the first); 0 when the file ended before it
    bool ended = false;     // closed by its end line
    bool full = false;      // closed without an end line, at the most lines a layer may hold
};

struct MapTextLayers {
    std::array<MapTextLayer, kLayers> layers;
    std::u32string_view rest;  // the text after the third layer, which is not read

    // The third layer was closed (by its end line or full): the file did not end inside a layer.
    bool complete() const { return layers[kLayers - 1].ended || layers[kLayers - 1].full; }
};

// Splits decoded text into lines at CR LF, CR or LF (a line end is no part of its line; a last line without one
// counts too) and the lines into the layers. A layer that reaches `linesPerLayer` lines without an end line is
// closed there and the next line starts the next layer (the editor's document holds 999 lines a layer and writes
// a layer without an end line as 999 lines followed by the next layer). The lines are views into `text`.
MapTextLayers splitLayers(std::u32string_view text, std::size_t linesPerLayer = kUnlimited);

// The hero's start row: the last row of the terrain layer (1 = the first after the header) whose mark is "A";
// 0 when there is none.
int startRow(const MapTextLayer& terrain);

}  // namespace maptext
