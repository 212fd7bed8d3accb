#include "map_region.h"

#include <algorithm>
#include <charconv>

#include "utf8.h"

namespace gridpen {
namespace {

constexpr int kFirstMapColumn = 4;
constexpr int kFirstMapLine = 2;

std::vector<int> layersOf(int layers) {
    if (layers == kAllLayers) return {kTerrain, kBackground, kForeground};
    return {layers};
}

// Lines 2..999 of a layer hold the rows that move with columns; the header keeps its text.
bool columnHasWriting(const MapData& doc, int column) {
    for (int layer = 1; layer <= kLayerCount; ++layer)
        for (int line = kFirstMapLine; line <= kLineCount; ++line)
            if (doc.at(layer, line, column) != U' ') return true;
    return false;
}

bool lineHasWriting(const MapData& doc, int layer, int line) { return !doc.trimmedLine(layer, line).empty(); }

void refuse(std::string* why, std::string text) {
    if (why) *why = std::move(text);
}

}  // namespace

const char* const kBlockMimeType = "application/x-gridpen-cells";

std::optional<CellRect> spanOf(int line1, int column1, int line2, int column2) {
    CellRect r{std::max(1, std::min(line1, line2)), std::max(1, std::min(column1, column2)),
               std::min(kLineCount, std::max(line1, line2)), std::min(kColumnCount, std::max(column1, column2))};
    if (r.firstLine > r.lastLine || r.firstColumn > r.lastColumn) return std::nullopt;
    return r;
}

CellBlock copyRegion(const MapData& doc, int layers, const CellRect& rect) {
    CellBlock block;
    block.width = rect.width();
    block.height = rect.height();
    block.allLayers = layers == kAllLayers;
    for (int layer : layersOf(layers)) {
        std::vector<std::u32string> rows;
        for (int line = rect.firstLine; line <= rect.lastLine; ++line) {
            std::u32string row;
            for (int column = rect.firstColumn; column <= rect.lastColumn; ++column)
                row.push_back(doc.at(layer, line, column));
            rows.push_back(std::move(row));
        }
        block.layers.push_back(std::move(rows));
    }
    return block;
}

void fillRegion(MapData& doc, int layers, const CellRect& rect, char32_t letter, ChangeLog* log) {
    for (int layer : layersOf(layers))
        for (int line = rect.firstLine; line <= rect.lastLine; ++line)
            for (int column = rect.firstColumn; column <= rect.lastColumn; ++column)
                doc.put(layer, line, column, letter, log);
}

void clearRegion(MapData& doc, int layers, const CellRect& rect, ChangeLog* log) {
    fillRegion(doc, layers, rect, U' ', log);
}

int pasteBlock(MapData& doc, int layer, const CellBlock& block, int line, int column, ChangeLog* log) {
    const std::vector<int> targets = block.allLayers ? layersOf(kAllLayers) : std::vector<int>{layer};
    int dropped = 0;
    for (std::size_t n = 0; n < targets.size() && n < block.layers.size(); ++n) {
        const std::vector<std::u32string>& rows = block.layers[n];
        for (std::size_t i = 0; i < rows.size(); ++i) {
            for (std::size_t j = 0; j < rows[i].size(); ++j) {
                const int l = line + static_cast<int>(i);
                const int c = column + static_cast<int>(j);
                if (!MapData::inDocument(l, c)) {
                    ++dropped;
                    continue;
                }
                doc.put(targets[n], l, c, rows[i][j], log);
            }
        }
    }
    return dropped;
}

std::string blockText(const CellBlock& block) {
    std::string text = std::string("gridpen cells ") + (block.allLayers ? "3" : "1") + " " +
                       std::to_string(block.width) + " " + std::to_string(block.height) + "\n";
    for (const auto& rows : block.layers)
        for (const std::u32string& row : rows) text += utf8::fromU32(row) + "\n";
    return text;
}

namespace {

std::vector<std::u32string> splitLines(std::string_view text) {
    std::vector<std::u32string> lines;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(utf8::toU32(line));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

bool readNumber(std::string_view& text, int& out) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (ec != std::errc() || out < 1) return false;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return true;
}

}  // namespace

std::optional<CellBlock> blockFromText(std::string_view text) {
    if (!utf8::isValid(text)) return std::nullopt;
    std::vector<std::u32string> lines = splitLines(text);
    CellBlock block;
    static constexpr std::string_view kHead = "gridpen cells ";
    if (text.substr(0, kHead.size()) == kHead) {
        std::string_view head = text.substr(kHead.size(), text.find('\n') - kHead.size());
        int layers = 0;
        if (!readNumber(head, layers) || !readNumber(head, block.width) || !readNumber(head, block.height))
            return std::nullopt;
        if ((layers != 1 && layers != 3) || block.width > kColumnCount || block.height > kLineCount)
            return std::nullopt;
        if (lines.size() < 1 + static_cast<std::size_t>(layers * block.height)) return std::nullopt;
        block.allLayers = layers == 3;
        std::size_t next = 1;
        for (int n = 0; n < layers; ++n) {
            std::vector<std::u32string> rows;
            for (int i = 0; i < block.height; ++i) {
                std::u32string row = lines[next++];
                row.resize(static_cast<std::size_t>(block.width), U' ');
                rows.push_back(std::move(row));
            }
            block.layers.push_back(std::move(rows));
        }
        return block;
    }
    // Plain text: each line a row of one layer, as wide as its longest line.
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    if (lines.empty() || lines.size() > static_cast<std::size_t>(kLineCount)) return std::nullopt;
    std::size_t width = 0;
    for (const std::u32string& line : lines) width = std::max(width, line.size());
    if (width == 0 || width > static_cast<std::size_t>(kColumnCount)) return std::nullopt;
    for (std::u32string& line : lines) line.resize(width, U' ');
    block.width = static_cast<int>(width);
    block.height = static_cast<int>(lines.size());
    block.layers.push_back(std::move(lines));
    return block;
}

bool insertColumns(MapData& doc, int column, int count, ChangeLog* log, std::string* why) {
    if (column < kFirstMapColumn || column > kColumnCount || count < 1) {
        refuse(why, "列は地図のマス（4列目から）で選んでください。");
        return false;
    }
    for (int c = std::max(column, kColumnCount - count + 1); c <= kColumnCount; ++c) {
        if (columnHasWriting(doc, c)) {
            refuse(why, "右端（1000列目）からはみ出す文字があるので、列を入れられません。");
            return false;
        }
    }
    const int last = std::min(kColumnCount, UsedWidth(doc) + count);
    for (int layer = 1; layer <= kLayerCount; ++layer)
        for (int line = kFirstMapLine; line <= kLineCount; ++line)
            for (int c = last; c >= column; --c)
                doc.put(layer, line, c, c - count >= column ? doc.at(layer, line, c - count) : U' ', log);
    return true;
}

bool deleteColumns(MapData& doc, int column, int count, ChangeLog* log, std::string* why) {
    if (column < kFirstMapColumn || column > kColumnCount || count < 1) {
        refuse(why, "列は地図のマス（4列目から）で選んでください。");
        return false;
    }
    const int last = std::min(kColumnCount, UsedWidth(doc));
    for (int layer = 1; layer <= kLayerCount; ++layer)
        for (int line = kFirstMapLine; line <= kLineCount; ++line)
            for (int c = column; c <= last; ++c)
                doc.put(layer, line, c, c + count <= kColumnCount ? doc.at(layer, line, c + count) : U' ', log);
    return true;
}

bool insertRows(MapData& doc, int layer, int line, int count, ChangeLog* log, std::string* why) {
    if (layer < 1 || layer > kLayerCount || line < kFirstMapLine || line > kLineCount || count < 1) {
        refuse(why, "行は地図の行（2行目から）で選んでください。");
        return false;
    }
    for (int l = std::max(line, kLineCount - count + 1); l <= kLineCount; ++l) {
        if (lineHasWriting(doc, layer, l)) {
            refuse(why, "下端（999行目）からはみ出す行があるので、行を入れられません。");
            return false;
        }
    }
    for (int l = kLineCount; l >= line; --l) {
        const std::u32string from = l - count >= line ? std::u32string(doc.line(layer, l - count)) : std::u32string();
        for (int c = 1; c <= kColumnCount; ++c)
            doc.put(layer, l, c, c <= static_cast<int>(from.size()) ? from[static_cast<std::size_t>(c - 1)] : U' ',
                    log);
    }
    return true;
}

bool deleteRows(MapData& doc, int layer, int line, int count, ChangeLog* log, std::string* why) {
    if (layer < 1 || layer > kLayerCount || line < kFirstMapLine || line > kLineCount || count < 1) {
        refuse(why, "行は地図の行（2行目から）で選んでください。");
        return false;
    }
    for (int l = line; l <= kLineCount; ++l) {
        const std::u32string from =
            l + count <= kLineCount ? std::u32string(doc.line(layer, l + count)) : std::u32string();
        for (int c = 1; c <= kColumnCount; ++c)
            doc.put(layer, l, c, c <= static_cast<int>(from.size()) ? from[static_cast<std::size_t>(c - 1)] : U' ',
                    log);
    }
    return true;
}

namespace {

using RowCommand = bool (*)(MapData&, int, int, int, ChangeLog*, std::string*);

bool inAllLayers(RowCommand command, MapData& doc, int line, int count, ChangeLog* log, std::string* why) {
    ChangeLog changes;
    for (int layer = 1; layer <= kLayerCount; ++layer) {
        if (!command(doc, layer, line, count, &changes, why)) {
            takeBack(doc, changes);
            return false;
        }
    }
    if (log) log->insert(log->end(), changes.begin(), changes.end());
    return true;
}

}  // namespace

bool insertRowsInAllLayers(MapData& doc, int line, int count, ChangeLog* log, std::string* why) {
    return inAllLayers(insertRows, doc, line, count, log, why);
}

bool deleteRowsInAllLayers(MapData& doc, int line, int count, ChangeLog* log, std::string* why) {
    return inAllLayers(deleteRows, doc, line, count, log, why);
}

}  // namespace gridpen
