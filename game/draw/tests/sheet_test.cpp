// Sheets from BMP files: every depth SDL reads ends up as the display's RGB565, fixed widths cut or pad,
// and a missing or unreadable file is an error that names it.
#include "sheet.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game_folder.h"
#include "temp_folder.h"
#include "harness.h"

namespace hop4 {
namespace {

HeadlessPlatform headless;  // decodes the files as the game does

class SheetTest : public ::testing::Test {
protected:
    // A BMP of w x h in the given SDL format: pixel (x, y) has R = 8x + 3, G = 4y + 1, B = 200; (0, 0) black.
    std::string WriteBmp(const std::string& name, int w, int h, Uint32 format) {
        const std::string path = folder_.file(name);
        gamefolder::WriteBmp(
            path, w, h,
            [](int x, int y) {
                if (x == 0 && y == 0) return gamefolder::Rgb{0, 0, 0};
                return gamefolder::Rgb{static_cast<uint8_t>(8 * x + 3), static_cast<uint8_t>(4 * y + 1), 200};
            },
            format);
        return path;
    }

    TempFolder folder_;
    const std::filesystem::path dir_ = folder_.dir();
};

TEST_F(SheetTest, EveryDepthBecomesRgb565WithTheTopBitsKept) {
    for (Uint32 format : {SDL_PIXELFORMAT_RGB24, SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB565}) {
        const Surface sheet = LoadSheet(headless, WriteBmp("p.bmp", 8, 4, format), kTileSheetShape);
        ASSERT_EQ(sheet.width(), 8);
        ASSERT_EQ(sheet.height(), 4);
        EXPECT_FALSE(sheet.transparentBlack());
        EXPECT_EQ(sheet.at(0, 0), 0) << SDL_GetPixelFormatName(format);
        for (int y = 0; y < 4; ++y)
            for (int x = (y == 0 ? 1 : 0); x < 8; ++x)
                EXPECT_EQ(sheet.at(x, y), ToRgb565(8 * x + 3, 4 * y + 1, 200)) << SDL_GetPixelFormatName(format) << x << y;
    }
}

TEST_F(SheetTest, PalettedBitmapLoads) {
    SDL_Surface* indexed = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 8, SDL_PIXELFORMAT_INDEX8);
    SDL_Color colours[2] = {{0, 0, 0, 255}, {255, 128, 64, 255}};
    SDL_SetPaletteColors(indexed->format->palette, colours, 0, 2);
    static_cast<Uint8*>(indexed->pixels)[1] = 1;
    const std::string path = (dir_ / "i.bmp").string();
    ASSERT_EQ(SDL_SaveBMP(indexed, path.c_str()), 0);
    SDL_FreeSurface(indexed);
    const Surface sheet = LoadSheet(headless, path, kFrontSheetShape);
    EXPECT_EQ(sheet.at(0, 0), 0);
    EXPECT_EQ(sheet.at(1, 0), ToRgb565(255, 128, 64));
}

TEST_F(SheetTest, FixedWidthsCutWiderPicturesAndPadNarrowerOnesWithBlack) {
    const std::string wide = WriteBmp("wide.bmp", 480, 99, SDL_PIXELFORMAT_RGB24);
    const Surface front = LoadSheet(headless, wide, kFrontSheetShape);
    EXPECT_EQ(front.width(), 320);
    EXPECT_EQ(front.height(), 99);
    EXPECT_TRUE(front.transparentBlack());
    EXPECT_EQ(front.at(319, 5), ToRgb565((8 * 319 + 3) & 255, 21, 200));

    const std::string narrow = WriteBmp("narrow.bmp", 40, 30, SDL_PIXELFORMAT_RGB24);
    const Surface hero = LoadSheet(headless, narrow, kHeroSheetShape);
    EXPECT_EQ(hero.width(), 66);
    EXPECT_EQ(hero.height(), 30);
    EXPECT_EQ(hero.at(39, 29), ToRgb565((8 * 39 + 3) & 255, 4 * 29 + 1, 200));
    EXPECT_EQ(hero.at(40, 0), 0);
    EXPECT_EQ(hero.at(65, 29), 0);

    const Surface title = LoadSheet(headless, narrow, kTitleSheetShape);
    EXPECT_EQ(title.width(), 640);
    EXPECT_EQ(title.height(), 480);
    EXPECT_EQ(title.at(639, 479), 0);
    EXPECT_EQ(LoadSheet(headless, narrow, kStatusStripShape).width(), 320);
}

TEST_F(SheetTest, AHeaderDeclaringAHugePictureIsRefusedBeforeAnythingIsAllocated) {
    // A 54-byte bitmap header claiming 16 million rows of 66 pixels, and nothing after it.
    unsigned char header[54] = {'B', 'M'};
    auto put32 = [&header](int at, uint32_t v) {
        for (int i = 0; i < 4; ++i) header[at + i] = static_cast<unsigned char>(v >> (8 * i));
    };
    put32(10, 54);
    put32(14, 40);
    put32(18, 66);
    put32(22, 16'000'000);
    header[26] = 1;
    header[28] = 24;
    const std::string path = (dir_ / "syujinkou.bmp").string();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(header), sizeof header);
    try {
        LoadSheet(headless, path, kHeroSheetShape);
        ADD_FAILURE() << "loaded";
    } catch (const SheetLoadError& e) {
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("16000000"), std::string::npos) << e.what();
    }
}

TEST_F(SheetTest, MissingOrBrokenFileNamesTheFile) {
    const std::string missing = (dir_ / "syujinkou.bmp").string();
    const std::string broken = (dir_ / "map3.bmp").string();
    std::ofstream(broken) << "BM this is not a bitmap";
    for (const std::string& path : {missing, broken}) {
        try {
            LoadSheet(headless, path, kHeroSheetShape);
            ADD_FAILURE() << "loaded " << path;
        } catch (const SheetLoadError& e) {
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace hop4
