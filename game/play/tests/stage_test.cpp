// Loading stage maps: layers, header texts, start row, Shift-JIS cells, bad files, deep and wide maps.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "game.h"
#include "game_folder.h"
#include "harness.h"
#include "map_text.h"
#include "temp_folder.h"

namespace hop4 {
namespace {

using maptext::Stage;

class StageLoad : public ::testing::Test {
protected:
    TempFolder dir;
    HeadlessPlatform platform;
    Game form{platform, dir.path(), dir.path() + "/hop4.ini"};

    std::string folder(const std::string& name = "草原") { return dir.path() + "/data/" + name; }
    void write(const Stage& s, const std::string& name = "草原", const std::string& file = "map.txt") {
        maptext::WriteSjis(dir.dir() / "data" / name / file, s.text());
    }
    void load(const std::string& name = "草原", const std::string& number = "") {
        form.ステージ設定(folder(name), name, number);
    }
    std::string loadError(const std::string& name = "草原") {
        try {
            load(name);
        } catch (const GameError& e) {
            return e.what();
        }
        return "(no error)";
    }
};

TEST_F(StageLoad, FillsLayersHeadersAndStartValues) {
    Stage s;
    s.title = "  はじまりの草原  ";
    s.subtitle = "第一話";
    s.effect = "雪";
    s.terrain[{8, 5}] = "1";
    s.back[{1, 6}] = "C";
    s.back[{24, 6}] = "A";
    s.front[{3, 2}] = "F";
    write(s);
    form.HeroX = 999, form.HeroVX = 3, form.StageCoins = 7, form.KeyHit = vb::True, form.AnimPhase = 2.5;
    form.TotalCoins = 12, form.MotionTick = 3;

    load();

    EXPECT_EQ(form.StageTitle, "はじまりの草原");
    EXPECT_EQ(form.StageSubtitle, "第一話");
    EXPECT_EQ(form.MapEffect, "雪");
    EXPECT_EQ(form.StageLabel, "草原()");
    EXPECT_EQ(form.TerrainRows, 7);
    EXPECT_EQ(form.BackRows, 7);
    EXPECT_EQ(form.FrontRows, 7);
    // Each row keeps file column 4 to the end: the cells and the terminator.
    EXPECT_EQ(form.TerrainMap.length(1), 25);
    EXPECT_EQ(form.TerrainMap.cell(25, 1), U'E');
    EXPECT_EQ(form.TerrainMap.cell(8, 5), U'1');
    EXPECT_EQ(form.BackMap.cell(1, 6), U'C');
    EXPECT_EQ(form.BackMap.cellAt(24 * 32 + 31, 6 * 32), U'A');
    EXPECT_EQ(form.FrontMap.cell(3, 2), U'F');
    EXPECT_EQ(form.BackMap.cell(2, 6), U' ');

    EXPECT_EQ(form.HeroX, 240);
    EXPECT_EQ(form.HeroY, 176);  // no "A" row: the centre of row 5
    EXPECT_EQ(form.HeroPrevX, 240);
    EXPECT_EQ(form.HeroPrevY, 176);
    EXPECT_EQ(form.HeroVX, 0);
    EXPECT_EQ(form.HeroVY, 0);
    EXPECT_EQ(form.ScreenX, 240);
    EXPECT_EQ(form.ScreenY, 144);
    EXPECT_EQ(form.StageCoins, 0);
    EXPECT_EQ(form.KeyHit, vb::False);
    EXPECT_EQ(form.AnimPhase, 0);
    // Carried over from stage to stage.
    EXPECT_EQ(form.TotalCoins, 12);
    EXPECT_EQ(form.MotionTick, 3);
}

TEST_F(StageLoad, LastStartRowCountsAndEmptyHeadersFallBackToTheStageName) {
    Stage s;
    s.rows = 9;
    s.startRow = 3;
    write(s);
    // A second "A" row further down: the last one counts.
    std::string text = s.text();
    const std::string row7 = maptext::Line(U' ', std::string(24, ' '), 24);
    const std::string row7a = maptext::Line(U'A', std::string(24, ' '), 24);
    std::size_t at = 0;
    for (int k = 0; k < 7; ++k) at = text.find("\r\n", at) + 2;  // past the header and rows 1 to 6
    ASSERT_EQ(text.compare(at, row7.size(), row7), 0);
    text.replace(at, row7.size(), row7a);
    maptext::WriteSjis(dir.dir() / "data/草原/map.txt", text);

    load();
    EXPECT_EQ(form.HeroY, 240);  // 32 * 7 + 16
    EXPECT_EQ(form.StageTitle, "草原");
    EXPECT_EQ(form.StageSubtitle, "草原");
    EXPECT_EQ(form.MapEffect, "");
}

TEST_F(StageLoad, AStartCellPlacesTheHeroAtRestThereOverTheStartRow) {
    Stage s;
    s.startRow = 4;
    write(s);
    form.StartAt = StartCell{12, 3};
    form.HeroVX = 3;
    form.HeroVY = -2;
    load();
    EXPECT_EQ(form.HeroX, 32 * 12 + 16);
    EXPECT_EQ(form.HeroY, 32 * 3 + 16);
    EXPECT_EQ(form.HeroPrevX, form.HeroX);
    EXPECT_EQ(form.HeroPrevY, form.HeroY);
    EXPECT_EQ(form.HeroVX, 0);
    EXPECT_EQ(form.HeroVY, 0);
    EXPECT_EQ(form.ScreenX, form.HeroX);
    EXPECT_EQ(form.ScreenY, form.HeroY - 32);
    EXPECT_EQ(form.StageCoins, 0);
}

TEST_F(StageLoad, MapNumberPicksTheFileAndNamesTheStage) {
    Stage s;
    s.title = "三番";
    write(s, "草原", "map3.txt");
    load("草原", "3");
    EXPECT_EQ(form.StageTitle, "三番");
    EXPECT_EQ(form.StageSubtitle, "草原3");
    EXPECT_EQ(form.StageLabel, "草原(3)");
}

TEST_F(StageLoad, MapEffectIsFileColumnsFourToSix) {
    const std::pair<std::string, std::string> cases[] = {
        {"雪", "雪"},     {"雪です", "雪です"},  // three characters: no known effect
        {"闇２", "闇２"}, {"闇2", "闇2"},        // the ASCII 2 is another text
        {"  桜", "桜"},   {"雨のち晴れ", "雨のち"}, {"", ""},
    };
    for (const auto& [header, effect] : cases) {
        Stage s;
        s.effect = header;
        write(s);
        load();
        EXPECT_EQ(form.MapEffect, effect) << header;
    }
}

TEST_F(StageLoad, CellsAreCharactersUpperCasedAndLowerCaseEIsNoEndMarker) {
    Stage s;
    s.back[{1, 2}] = "雪";  // a double-byte character is one cell
    s.back[{2, 2}] = "a";
    s.back[{3, 2}] = "ｂ";  // full-width Latin letters are upper-cased as well
    s.front[{4, 2}] = "ｴ";  // half-width katakana: one byte, one cell
    s.front[{5, 2}] = "f";
    write(s);
    // Turn the second terrain row's marker into a lower-case "e": an ordinary row.
    std::string text = s.text();
    const std::size_t second = text.find("\r\n", text.find("\r\n") + 2) + 2;
    text[second + 1] = 'e';
    maptext::WriteSjis(dir.dir() / "data/草原/map.txt", text);

    load();
    EXPECT_EQ(form.TerrainRows, 7);
    EXPECT_EQ(form.BackMap.cell(1, 2), U'雪');
    EXPECT_EQ(form.BackMap.cell(2, 2), U'A');
    EXPECT_EQ(form.BackMap.cell(3, 2), U'Ｂ');
    EXPECT_EQ(form.BackMap.cell(4, 2), U' ');
    EXPECT_EQ(form.FrontMap.cell(4, 2), U'ｴ');
    EXPECT_EQ(form.FrontMap.cell(5, 2), U'F');
    EXPECT_EQ(vb::Left(form.BackMap.rowText(2), 4), "雪aｂ ");  // stored as written
}

TEST_F(StageLoad, OutsideTheStoredCellsReadsBlank) {
    Stage s;
    for (int c = 1; c <= 24; ++c) s.back[{c, 6}] = "C";
    write(s);
    // The background's sixth row is cut short: cells past its end are blank.
    std::string text = s.text();
    const std::string full = maptext::Line(U' ', std::string(24, 'C'), 24);
    text.replace(text.find(full), full.size(),
                 " "
                 " "
                 " "
                 "CCC");
    maptext::WriteSjis(dir.dir() / "data/草原/map.txt", text);
    load();

    EXPECT_EQ(form.BackMap.cell(3, 6), U'C');
    EXPECT_EQ(form.BackMap.cell(4, 6), U' ');
    const std::pair<int, int> outside[] = {{0, 1}, {-1, 1}, {1, 0}, {1, -5}, {26, 1}, {1, 8}, {1, 1000}, {100000, 3}};
    for (auto [c, r] : outside) EXPECT_EQ(form.TerrainMap.cell(c, r), U' ') << c << "," << r;
    EXPECT_EQ(form.TerrainMap.cellAt(-1, -1), U' ');
    EXPECT_EQ(form.TerrainMap.length(0), 0);
    EXPECT_EQ(form.TerrainMap.rowText(99), "");
}

TEST_F(StageLoad, ASecondSmallerStageLeavesNothingOfTheFirst) {
    Stage big;
    big.rows = 30;
    big.width = 60;
    for (int r = 1; r < 30; ++r) big.back[{50, r}] = "A";
    write(big, "大");
    Stage small;
    write(small, "小");

    load("大");
    EXPECT_EQ(form.BackMap.cell(50, 20), U'A');
    load("小");
    EXPECT_EQ(form.TerrainRows, 7);
    EXPECT_EQ(form.BackMap.cell(50, 20), U' ');
    EXPECT_EQ(form.BackMap.cell(50, 3), U' ');
    EXPECT_EQ(form.BackMap.rowText(20), "");
}

TEST_F(StageLoad, AnEndMarkedHeaderIsAWholeLayer) {
    std::string text;
    text += maptext::Line(U' ', "題", 4) + "\r\n" + maptext::Line(U'E', "AAAA", 4) + "\r\n";  // terrain: one row
    text += maptext::Line(U'E', "副題", 4) + "\r\n";                                          // background: none
    text += maptext::Line(U' ', "", 4) + "\r\n" + maptext::Line(U'E', "FFFF", 4) + "\r\n";
    maptext::WriteSjis(dir.dir() / "data/草原/map.txt", text);
    load();
    EXPECT_EQ(form.TerrainRows, 1);
    EXPECT_EQ(form.BackRows, 0);
    EXPECT_EQ(form.StageSubtitle, "副題");
    EXPECT_EQ(form.FrontRows, 1);
    EXPECT_EQ(form.FrontMap.cell(2, 1), U'F');
}

TEST_F(StageLoad, LineEndsOfOtherSystemsReadAlike) {
    Stage s = Stage::GoalAtStart();
    s.title = "題";
    const std::string crlf = s.text();
    for (const std::string& end : {std::string("\n"), std::string("\r")}) {
        std::string text = crlf;
        for (std::size_t at; (at = text.find("\r\n")) != std::string::npos;) text.replace(at, 2, end);
        maptext::WriteSjis(dir.dir() / "data/草原/map.txt", text);
        load();
        EXPECT_EQ(form.StageTitle, "題");
        EXPECT_EQ(form.TerrainRows, 7);
        EXPECT_EQ(form.FrontRows, 7);
        EXPECT_EQ(form.TerrainMap.cell(8, 5), U'1');
        EXPECT_EQ(form.TerrainMap.length(1), 25);
    }
    // No line end after the very last line is no error either.
    maptext::WriteSjis(dir.dir() / "data/草原/map.txt", crlf.substr(0, crlf.size() - 2));
    load();
    EXPECT_EQ(form.FrontRows, 7);
}

TEST_F(StageLoad, InvalidShiftJisBytesBecomeCellsThatDoNothing) {
    Stage s = Stage::GoalAtStart();
    std::string bytes = sjis::encode(s.text());
    // Row 2 of the terrain: a lone lead byte in column 5 and an undefined byte in column 6.
    std::size_t row2 = bytes.find("\r\n", bytes.find("\r\n") + 2) + 2;
    bytes[row2 + 4] = '\x81';
    bytes[row2 + 5] = '\xFF';
    maptext::WriteBytes(dir.dir() / "data/草原/map.txt", bytes);
    load();
    EXPECT_EQ(form.TerrainRows, 7);
    EXPECT_EQ(form.TerrainMap.cell(8, 5), U'1');
    EXPECT_EQ(form.BackMap.cell(1, 6), U'C');
    const char32_t bad = form.TerrainMap.cell(2, 2);
    EXPECT_NE(bad, U' ');
    EXPECT_FALSE(bad >= U'1' && bad <= U'9');
}

TEST_F(StageLoad, FailuresNameTheFile) {
    EXPECT_NE(loadError("無い").find(folder("無い")), std::string::npos);

    std::filesystem::create_directories(folder("空"));
    EXPECT_NE(loadError("空").find(folder("空") + "/map.txt"), std::string::npos);

    // Cut before each layer's end row: no partial stage.
    Stage s = Stage::GoalAtStart();
    const std::string text = s.text();
    std::vector<std::size_t> ends;
    for (std::size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos; at += 2) ends.push_back(at + 2);
    ASSERT_EQ(ends.size(), 24u);
    for (std::size_t lines : {0u, 1u, 7u, 8u, 15u, 16u, 23u}) {
        maptext::WriteSjis(dir.dir() / "data/切れ/map.txt", text.substr(0, lines ? ends[lines - 1] : 0));
        const std::string error = loadError("切れ");
        EXPECT_NE(error.find(folder("切れ") + "/map.txt"), std::string::npos) << lines << ": " << error;
    }
}

// A stage picture of 25 bytes whose cut-short header declares 65532 x 65535 pixels: SDL would read the
// missing header bytes as whatever follows and allocate and clear gigabytes; the stage names the file instead.
TEST_F(StageLoad, APictureWithAHeaderCutShortNamesTheFile) {
    gamefolder::MakeProgramFolder(dir.path());
    gamefolder::MakeStage(dir.path(), "草原", Stage::GoalAtStart());
    const std::string picture = folder() + "/map2.bmp";
    std::ofstream(picture, std::ios::binary)
        .write("\x42\x4d\x36\x78\x3f\x00\x00\x00\x00\x00\x00\x00\x00\x00\x0c\x00\x00\x00\xfc\xff\xff\xff\x00\x00\x01",
               25);
    platform.openDisplay();
    form.初期設定();
    const std::string error = loadError();
    EXPECT_NE(error.find(picture), std::string::npos) << error;
}

// Every file of a stage is checked before it is read: a pipe (which would hold the game for ever), a folder, or
// a file beyond the size its kind can have is refused at once with a message naming the file.
TEST_F(StageLoad, EveryFileOfAStageIsCheckedBeforeItIsRead) {
    gamefolder::MakeProgramFolder(dir.path());
    platform.openDisplay();
    form.初期設定();
    struct Case {
        const char* file;
        const char* what;
        std::uintmax_t tooLarge;  // a sparse file of this size is refused
    };
    const Case cases[] = {
        {"map.txt", "a map", 64u * 1024 * 1024 + 1},
        {"map2.bmp", "the tile picture", 8192ull * 8192 * 4 + 1024 * 1024 + 1},
        {"map3.bmp", "the foreground picture", 8192ull * 8192 * 4 + 1024 * 1024 + 1},
    };
    for (const Case& c : cases) {
        for (const char* shape : {"pipe", "folder", "too large"}) {
            SCOPED_TRACE(std::string(c.what) + " that is a " + shape);
            gamefolder::MakeStage(dir.path(), "草原", Stage::GoalAtStart());
            const std::string path = folder() + "/" + c.file;
            std::filesystem::remove(path);
            if (std::string(shape) == "pipe") {
                ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
            } else if (std::string(shape) == "folder") {
                std::filesystem::create_directory(path);
            } else {
                std::ofstream(path, std::ios::binary).put('B');
                std::filesystem::resize_file(path, c.tooLarge);
            }
            const std::string error = loadError();
            EXPECT_NE(error.find(path), std::string::npos) << error;
            std::filesystem::remove_all(folder());
        }
    }
}

TEST_F(StageLoad, DeepAndWideMapsLoadWholeAndPlayAtTheirEdges) {
    Stage s;
    s.rows = 150;
    s.width = 400;
    s.startRow = 140;
    for (int c = 1; c <= s.width; ++c) s.back[{c, 141}] = "C";
    s.back[{390, 120}] = "A";
    s.front[{7, 149}] = "F";
    write(s);
    // One background row far longer than the terrain's width.
    std::string text = s.text();
    const std::size_t backHeader = text.find("\r\n", text.find(maptext::Line(U'E', std::string(400, ' '), 400))) + 2;
    const std::size_t row1 = text.find("\r\n", backHeader) + 2;
    text.insert(row1 + 3, std::string(5000, 'A'));
    maptext::WriteSjis(dir.dir() / "data/草原/map.txt", text);
    load();
    EXPECT_EQ(form.TerrainRows, 150);
    EXPECT_EQ(form.BackRows, 150);
    EXPECT_EQ(form.HeroY, 140 * 32 + 16);
    EXPECT_EQ(form.BackMap.cell(390, 120), U'A');
    EXPECT_EQ(form.FrontMap.cell(7, 149), U'F');
    EXPECT_EQ(form.BackMap.length(1), 5401);
    EXPECT_EQ(form.BackMap.cell(5000, 1), U'A');

    // Frames at the bottom and at the right edge of the map read nothing beyond the stored rows.
    std::string state;
    int32_t goal = 99;
    for (int i = 0; i < 30; ++i) form.ゲーム処理(state, goal);
    form.HeroX = 400 * 32;
    form.HeroY = 150 * 32 + 100;
    for (int i = 0; i < 30; ++i) form.ゲーム処理(state, goal);
    EXPECT_EQ(state, "");
    EXPECT_LE(form.HeroY, 32 * (150 - 2) + 16);
    EXPECT_LE(form.HeroX, 32 * (401 - 8) + 16);
}

}  // namespace
}  // namespace hop4
