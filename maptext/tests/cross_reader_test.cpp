// The game's stage loader and gridpen's document read the same map text alike. Every case is saved by gridpen
// (read into its document and written back, as a user's save does) and the saved file is read by both: the same
// layers, rows, cells, header texts and start row. The cases are a table of tricky maps and the fuzz targets'
// corpora; a case that is a sound map file already is compared as it stands too, which is where the game used to
// read differently (a terminator in column 2 taken for an end mark, a header with blanks after its terminator).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game.h"
#include "harness.h"
#include "layer_end.h"
#include "map_data.h"
#include "map_file.h"
#include "sjis.h"
#include "temp_folder.h"
#include "utf8.h"
#include "vbtext.h"

namespace {

namespace fs = std::filesystem;

// A document cell as the game sees it: a kept byte that is not Shift-JIS is U+FFFD, letters are upper case.
char32_t asTheGameSeesIt(char32_t c) { return sjis::isRawByte(c) ? U'\uFFFD' : gridpen::upperCase(c); }

// A header text of the document as the game shows it, blanks at both ends removed.
std::string headerAsTheGameSeesIt(std::u32string_view text) {
    const std::size_t first = text.find_first_not_of(U' ');
    if (first == std::u32string_view::npos) return {};
    std::u32string shown(text.substr(first, text.find_last_not_of(U' ') - first + 1));
    for (char32_t& c : shown) c = asTheGameSeesIt(c);
    return utf8::fromU32(shown);
}

class CrossReader : public ::testing::Test {
protected:
    TempFolder dir;
    hop4::HeadlessPlatform platform;
    hop4::Game game{platform, dir.path(), dir.path() + "/hop4.ini"};
    gridpen::MapData document;

    std::string stage() const { return dir.path() + "/data/stage"; }
    std::string write(const std::string& name, const std::string& bytes) {
        fs::create_directories(stage());
        const std::string path = stage() + "/" + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    // gridpen's save of `bytes`, as map.txt of the stage. False when gridpen cannot read it whole.
    bool saveWithGridpen(const std::string& bytes) {
        const std::string in = write("in.txt", bytes);
        if (!gridpen::MapRead(document, in).ok) return false;
        return gridpen::MapWrite(document, stage() + "/map.txt").ok;
    }

    // The game and gridpen read map.txt; both must see the same map. `what` names the case in failures.
    void expectBothReadAlike(const std::string& what, bool gameRefuses = false) {
        SCOPED_TRACE(what);
        const gridpen::ReadReport read = gridpen::MapRead(document, stage() + "/map.txt");
        ASSERT_TRUE(read.ok);
        bool everyLayerEnds = true;
        for (int layer = 1; layer <= gridpen::kLayerCount; ++layer)
            everyLayerEnds = everyLayerEnds && gridpen::layerEndLine(document, layer) > 0;
        try {
            game.ステージ設定(stage(), "stage", "");
        } catch (const hop4::GameError& e) {
            // The game plays only a map whose three layers end with their end lines; gridpen keeps a layer
            // without one as its 999 lines.
            EXPECT_TRUE(gameRefuses || !everyLayerEnds) << e.what();
            return;
        }
        ASSERT_FALSE(gameRefuses) << "the game read a map it should refuse";
        ASSERT_TRUE(everyLayerEnds);

        const hop4::MapLayer* layers[] = {&game.TerrainMap, &game.BackMap, &game.FrontMap};
        for (int layer = 1; layer <= gridpen::kLayerCount; ++layer) {
            const hop4::MapLayer& rows = *layers[layer - 1];
            ASSERT_EQ(rows.rows(), gridpen::layerEndLine(document, layer) - 1) << "layer " << layer;
            for (int row = 1; row <= rows.rows(); ++row) {
                const std::u32string_view line = document.trimmedLine(layer, row + 1);
                for (std::size_t column = 4; column <= line.size(); ++column) {
                    ASSERT_EQ(rows.cell(static_cast<int32_t>(column - 3), row), asTheGameSeesIt(line[column - 1]))
                        << "layer " << layer << " row " << row << " column " << column;
                }
            }
        }
        // gridpen upper-cases the headers it reads; the game shows them as written.
        auto header = [&](int layer) {
            const std::u32string_view line = document.trimmedLine(layer, 1);
            return line.substr(std::min<std::size_t>(3, line.size()));
        };
        const std::string title = headerAsTheGameSeesIt(header(1));
        const std::string subtitle = headerAsTheGameSeesIt(header(2));
        EXPECT_EQ(vb::UCase(game.StageTitle), title.empty() ? "STAGE" : title);
        EXPECT_EQ(vb::UCase(game.StageSubtitle), subtitle.empty() ? "STAGE" : subtitle);
        EXPECT_EQ(vb::UCase(game.MapEffect), headerAsTheGameSeesIt(header(3).substr(0, 3)));
        int start = 0;
        for (int line = 2; line < gridpen::layerEndLine(document, gridpen::kTerrain); ++line)
            if (document.at(gridpen::kTerrain, line, 2) == U'A') start = line - 1;
        EXPECT_EQ(game.HeroY, start > 0 ? 32 * start + 16 : 176);
    }

    // The case as it stands and as gridpen saves it.
    void expectReadAlike(const std::string& what, const std::string& bytes, bool soundAsItStands, bool gameRefuses) {
        if (soundAsItStands) {
            write("map.txt", bytes);
            expectBothReadAlike(what + " (as it stands)", gameRefuses);
        }
        ASSERT_TRUE(saveWithGridpen(bytes)) << what;
        expectBothReadAlike(what + " (saved by gridpen)", gameRefuses);
    }
};

struct MapCase {
    const char* what;
    std::string text;      // UTF-8, saved as Shift-JIS (or bytes, see `bytes`)
    bool soundAsItStands;  // every line ends in its terminator: the game and gridpen read the file itself alike
    bool gameRefuses = false;
    bool bytes = false;  // `text` is the file's bytes as they are
};

std::string layers(const std::string& terrain, const std::string& back, const std::string& front,
                   const std::string& end = "\r\n") {
    std::string text = terrain + back + front;
    for (std::size_t at = 0; (at = text.find('\n', at)) != std::string::npos; at += end.size())
        text.replace(at, 1, end);
    return text;
}

TEST_F(CrossReader, TrickyMapsReadAlikeAsTheyStandAndAsGridpenSavesThem) {
    const std::string back = "   背景     E\n   CCCCCC  E\n E CCCCCC  E\n";
    const std::string front = "   雪       E\n   F  B    E\n E  G      E\n";
    const MapCase cases[] = {
        {"an ordinary map", layers("   題名     E\n   1      RE\n A        LE\n E AAAAAA  E\n", back, front), true},
        {"LF line ends", layers("   題名 E\n E   1E\n", back, front, "\n"), true},
        {"CR line ends", layers("   題名 E\n E   1E\n", back, front, "\r"), true},
        {"no line end after the last line", layers("   E\n E 1E\n", back, " E 雨E"), true},
        {"lower-case cells and a lower-case e in column 2",
         layers("   title   E\n e abc     E\n   ｂｃ    E\n E def     E\n", back, front), true},
        {"an end mark in a header", layers(" E 題E\n", " E     E\n", " E 闇２E\n"), true},
        // A row one cell wide, its terminator in column 2: no end mark. The game ended the layer there.
        {"a terminator in column 2", layers("   題 E\nzE\n   AB E\n E CC E\n", back, front), true},
        {"a short row of blanks and the terminator", layers("   題 E\n E\n E CC E\n", back, front), true},
        // Blanks after a header's terminator: the game took the terminator into the title.
        {"blanks after the terminator", layers("   題 E   \n   A E  \n E B E \n", back, "   雪 E  \n E F E\n"), true},
        {"short and long lines", layers("   題E\n   AAAAAAAAAAAAAAAAAAAAE\n   BE\nE\n E CE\n", back, front), true},
        {"empty lines inside a layer", layers("   題 E\n\n     \n E AA E\n", back, front), true},
        {"several start rows", layers("   E\n A  1E\n    2E\n A  3E\n E  4E\n", back, front), true},
        {"text after the third layer", layers("   E\n E AE\n", back, front + "   more E\n E junk E\n"), true},
        {"a map one column wide", layers(" E\n E\n", " E\n", " E\n"), true},
        {"rows without their terminator", layers("   題 \n   AB\n E CC E\n", back, front), false},
        {"a layer without an end line", layers("   題 E\n   AB E\n", "   C E\n", "   F E\n"), true, true},
        {"the file ends inside the foreground", layers("   E\n E AE\n", back, "   F E\n"), true, true},
        {"bytes that are not Shift-JIS",
         std::string("   \x81 E\r\n E \xff\xa0\x82 E\r\n") + "   E\r\n E CE\r\n   E\r\n E FE\r\n", true, false, true},
    };
    for (const MapCase& c : cases)
        expectReadAlike(c.what, c.bytes ? c.text : sjis::encode(c.text), c.soundAsItStands, c.gameRefuses);
}

// Whatever the fuzz targets of both readers keep in their corpora, saved by gridpen, reads alike.
TEST_F(CrossReader, TheFuzzCorporaSavedByGridpenReadAlike) {
    int compared = 0;
    for (const char* corpus : {"gridpen_map", "gridpen_map_full", "game_map"}) {
        const fs::path folder = fs::path(FUZZ_CORPORA) / corpus;
        if (!fs::is_directory(folder)) continue;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (!saveWithGridpen(bytes)) continue;
            expectBothReadAlike(std::string(corpus) + "/" + entry.path().filename().string());
            ++compared;
            if (HasFatalFailure()) return;
        }
    }
    EXPECT_GT(compared, 50);
}

}  // namespace
