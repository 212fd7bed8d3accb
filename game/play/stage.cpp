// Loading a stage: the map text file's three layers into TerrainMap, BackMap and FrontMap, the header
// texts, and the hero's and camera's start values.
//
// The map text is read by the rules the editor reads it by (maptext/): Shift-JIS, one map row per line, a
// character per cell, lines ending in CR LF, LF or CR, the end mark in column 2 before the terminator. A layer
// keeps every row up to its end row, however many there are; rows and columns outside those read as blank, so
// a deep or wide map plays and a short one never reads past its end.
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <vector>

#include "checked_read.h"
#include "game.h"
#include "map_text_codec.h"
#include "map_text_layers.h"
#include "map_text_line.h"
#include "utf8.h"

namespace hop4 {

namespace {

// The largest map file read, as the map editor: its largest map is about 12 MB.
constexpr std::uint64_t kLargestMapFile = 64 * 1024 * 1024;

// The file's text. Bytes that are not Shift-JIS become U+FFFD: cells that do nothing, shown as such in a header.
std::u32string readMapText(const std::string& path) {
    std::string bytes;
    const checked_read::Result read = checked_read::readFile(path, kLargestMapFile, bytes);
    if (read.outcome == checked_read::Outcome::Missing) throw GameError("マップファイルを開けません: " + path);
    if (!read.ok()) {
        throw GameError("マップファイルを読めません: " + path + " (" + checked_read::reason(read, kLargestMapFile) +
                        ")");
    }
    return maptext::decodeShiftJis(bytes, maptext::UnreadableBytes::Replaced);
}

std::string headerText(std::u32string_view header) {
    return utf8::fromU32(maptext::headerText(maptext::lineContent(header)));
}

const char* const LayerNames[3] = {"地形", "背景", "前景"};

}  // namespace

void Game::ステージ設定(const std::string& フォルダ, const std::string& ステージ名,
                        const std::string& ステージナンバー) {
    std::error_code ec;
    if (!std::filesystem::is_directory(フォルダ, ec)) throw GameError("ステージのフォルダがありません: " + フォルダ);

    HeroX = 240;
    HeroY = 176;
    HeroPrevX = 240;
    HeroPrevY = 176;
    HeroVX = 0;
    HeroVY = 0;
    ScreenX = 240;
    ScreenY = 144;
    StageCoins = 0;
    KeyHit = vb::False;
    PlayFrame = 0;

    // Pictures replace those of the previous stage or of an item (skipped while there is no display).
    SheetLoad(SheetName::TileSheet, フォルダ + "/map2.bmp");
    SheetLoad(SheetName::FrontSheet, フォルダ + "/map3.bmp");
    SheetLoad(SheetName::HeroSheet, AppPath + "/data/syujinkou.bmp");

    StageLabel = ステージ名 + "(" + ステージナンバー + ")";

    const std::string path = フォルダ + "/map" + ステージナンバー + ".txt";
    const std::u32string text = readMapText(path);
    const maptext::MapTextLayers map = maptext::splitLayers(text);
    for (int layer = 0; layer < maptext::kLayers; ++layer) {
        if (!map.layers[layer].ended) {
            throw GameError(std::string("マップファイルが") + LayerNames[layer] +
                            "レイヤーの終わりの行 (2 文字目が E の行) より前で終わっています: " + path);
        }
    }
    // The rows after each header, the end row included.
    auto keepRows = [](const maptext::MapTextLayer& layer, MapLayer& into) {
        into.clear();
        for (std::size_t row = 1; row < layer.lines.size(); ++row)
            into.append(std::u32string(maptext::rowCells(layer.lines[row])));
    };
    const maptext::MapTextLayer& terrain = map.layers[0];
    const maptext::MapTextLayer& back = map.layers[1];
    const maptext::MapTextLayer& front = map.layers[2];

    StageTitle = headerText(terrain.lines[0]);
    if (StageTitle.empty()) StageTitle = ステージ名;
    keepRows(terrain, TerrainMap);
    TerrainRows = TerrainMap.rows();
    if (const int start = maptext::startRow(terrain); start > 0) HeroY = 32 * start + 16;

    StageSubtitle = headerText(back.lines[0]);
    if (StageSubtitle.empty()) StageSubtitle = ステージ名 + ステージナンバー;
    keepRows(back, BackMap);
    BackRows = BackMap.rows();

    MapEffect = utf8::fromU32(maptext::effectText(maptext::lineContent(front.lines[0])));
    keepRows(front, FrontMap);
    FrontRows = FrontMap.rows();

    AnimPhase = 0;

    // Trying a stage from a chosen cell: the hero at rest with its centre in that terrain cell and the screen
    // place set from it as the normal start values are (x the same, y 32 higher); the first frame's bounds
    // apply as always.
    if (StartAt) {
        HeroX = 32 * StartAt->col + 16;
        HeroY = 32 * StartAt->row + 16;
        HeroPrevX = HeroX;
        HeroPrevY = HeroY;
        ScreenX = HeroX;
        ScreenY = HeroY - 32;
    }
}

}  // namespace hop4
