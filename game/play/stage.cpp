// Loading a stage: the map text file's three layers into TerrainMap, BackMap and FrontMap, the header
// texts, and the hero's and camera's start values.
//
// Map files are Shift-JIS, one map row per line, read character by character (a double-byte
// character is one cell). Lines may end in CR LF (as the editor writes them), LF or CR. A layer keeps
// every row up to its end row, however many there are; rows and columns outside those read as blank,
// so a deep or wide map plays and a short one never reads past its end.
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <vector>

#include "checked_read.h"
#include "form1.h"
#include "sjis.h"
#include "utf8.h"

namespace hop4 {

namespace {

// The largest map file read, as the map editor: its largest map is about 12 MB.
constexpr std::uint64_t kLargestMapFile = 64 * 1024 * 1024;

std::vector<std::u32string> readMapLines(const std::string& path) {
    std::string text;
    const checked_read::Result read = checked_read::readFile(path, kLargestMapFile, text);
    if (read.outcome == checked_read::Outcome::Missing) throw GameError("マップファイルを開けません: " + path);
    if (!read.ok()) {
        throw GameError("マップファイルを読めません: " + path + " (" + checked_read::reason(read, kLargestMapFile) +
                        ")");
    }

    // Split the bytes first: CR and LF never occur inside a Shift-JIS character, so a bad byte
    // cannot swallow a line end.
    std::vector<std::u32string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.push_back(utf8::toU32(sjis::decode(std::string_view(text).substr(start, i - start))));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.push_back(utf8::toU32(sjis::decode(std::string_view(text).substr(start))));
    return lines;
}

char32_t rowMarker(const std::u32string& line) { return line.size() >= 2 ? line[1] : U'\0'; }

// File column 4 to the end of the line.
std::u32string cellsOf(const std::u32string& line) { return line.size() > 3 ? line.substr(3) : std::u32string(); }

// A header's text: without its first three characters and its last one (the terminator), trimmed.
std::string headerText(const std::u32string& line) {
    if (line.size() <= 4) return {};
    return vb::Trim(utf8::fromU32(line.substr(3, line.size() - 4)));
}

const char* const LayerNames[3] = {"地形", "背景", "前景"};

}  // namespace

void Form1::ステージ設定(const std::string& フォルダ, const std::string& ステージ名, const std::string& ステージナンバー) {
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
    const std::vector<std::u32string> lines = readMapLines(path);
    std::size_t next = 0;
    auto readLine = [&](int layer) -> const std::u32string& {
        if (next >= lines.size()) {
            throw GameError(std::string("マップファイルが") + LayerNames[layer] +
                            "レイヤーの終わりの行 (2 文字目が E の行) より前で終わっています: " + path);
        }
        return lines[next++];
    };
    // Rows after the header up to and including the end row. A header marked "E" is the whole layer.
    auto readRows = [&](int layer, const std::u32string& header, MapLayer& into, bool startRow) {
        into.clear();
        if (rowMarker(header) == U'E') return;
        for (int32_t k = 1;; ++k) {
            const std::u32string& line = readLine(layer);
            into.append(cellsOf(line));
            if (startRow && rowMarker(line) == U'A') HeroY = 32 * k + 16;
            if (rowMarker(line) == U'E') return;
        }
    };

    const std::u32string& terrainHeader = readLine(0);
    StageTitle = headerText(terrainHeader);
    if (StageTitle.empty()) StageTitle = ステージ名;
    readRows(0, terrainHeader, TerrainMap, true);
    TerrainRows = TerrainMap.rows();

    const std::u32string& backHeader = readLine(1);
    StageSubtitle = headerText(backHeader);
    if (StageSubtitle.empty()) StageSubtitle = ステージ名 + ステージナンバー;
    readRows(1, backHeader, BackMap, false);
    BackRows = BackMap.rows();

    const std::u32string& frontHeader = readLine(2);
    MapEffect = vb::Trim(utf8::fromU32(frontHeader.size() > 3 ? frontHeader.substr(3, 3) : std::u32string()));
    readRows(2, frontHeader, FrontMap, false);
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
