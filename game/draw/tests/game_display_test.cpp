// Game's display: 初期設定 makes the pages, the font and the fixed sheets; a missing bitmap ends the game
// naming the file; pages swap at every flip without being cleared.
#include <gtest/gtest.h>

#include <filesystem>

#include "canvas.h"
#include "game.h"
#include "game_folder.h"
#include "harness.h"
#include "temp_folder.h"

namespace hop4 {
namespace {

using gamefolder::Rgb;

class GameDisplayTest : public ::testing::Test {
protected:
    void SetUp() override { gamefolder::MakeProgramFolder(folder_.path()); }

    TempFolder folder_;
    const std::filesystem::path app_ = folder_.dir();
    HeadlessPlatform platform_;
};

TEST_F(GameDisplayTest, InitialSetupMakesPagesFontAndFixedSheets) {
    Game form(platform_, app_.string(), (app_ / "hop4.ini").string());
    form.初期設定();
    ASSERT_TRUE(form.Display);
    EXPECT_EQ(form.BackBuffer.width(), 320);
    EXPECT_EQ(form.BackBuffer.height(), 240);
    EXPECT_EQ(form.Primary.width(), 320);
    EXPECT_EQ(form.StatusStrip.width(), 320);
    EXPECT_EQ(form.StatusStrip.height(), 16);
    EXPECT_TRUE(form.StatusStrip.transparentBlack());
    EXPECT_EQ(form.HeroSheet.width(), 66);
    EXPECT_EQ(form.HeroSheet.height(), 330);
    EXPECT_TRUE(form.HeroSheet.transparentBlack());
    const Rgb hero = gamefolder::HeroColour;
    EXPECT_EQ(form.HeroSheet.at(10, 10), ToRgb565(hero.r, hero.g, hero.b));
    EXPECT_GT(form.Display->font.size(), 7000u);

    // Loading a sheet again replaces it.
    gamefolder::WriteBmp(app_ / "map3.bmp", 480, 99, Rgb{120, 0, 0});
    form.SheetLoad(SheetName::FrontSheet, (app_ / "map3.bmp").string());
    EXPECT_EQ(form.FrontSheet.width(), 320);
    form.SheetLoad(SheetName::FrontSheet, (app_ / "data" / "null.bmp").string());
    EXPECT_EQ(form.FrontSheet.height(), 16);
}

TEST_F(GameDisplayTest, MissingPictureOrFontEndsTheGameNamingTheFile) {
    for (const char* name : {"null.bmp", "syujinkou.bmp", "font16.bin"}) {
        TempFolder app;
        gamefolder::MakeProgramFolder(app.path());
        std::filesystem::remove(app.dir() / "data" / name);
        Game form(platform_, app.path(), app.file("hop4.ini"));
        try {
            form.初期設定();
            ADD_FAILURE() << "no error without " << name;
        } catch (const GameError& e) {
            EXPECT_NE(std::string(e.what()).find(app.file("data/" + std::string(name))), std::string::npos) << e.what();
        }
    }
}

TEST_F(GameDisplayTest, NothingIsDrawnBeforeTheDisplayExists) {
    Game form(platform_, app_.string(), (app_ / "hop4.ini").string());
    form.SheetLoad(SheetName::HeroSheet, (app_ / "data" / "missing.bmp").string());  // skipped, no error
    form.TextPr(0, 0, "字");
    form.PageFlip();
    form.ゲーム表示();
    EXPECT_EQ(platform_.pagesPresented(), 0);
}

TEST_F(GameDisplayTest, FlipSwapsThePagesWithoutClearing) {
    Game form(platform_, app_.string(), (app_ / "hop4.ini").string());
    platform_.openDisplay();
    form.初期設定();
    DisplayParts& d = *form.Display;
    d.SetFillStyle(FillStyle::Solid);

    d.SetForeColor(255, 0, 0);  // picture A: a red box
    d.SetFillColor(255, 0, 0);
    d.BoxFill(10, 10, 20, 20);
    form.PageFlip();
    EXPECT_EQ(platform_.pagesPresented(), 1);
    EXPECT_EQ(platform_.lastPage().at(15, 15), ToRgb565(255, 0, 0));

    d.SetForeColor(0, 0, 255);  // picture B: a blue box elsewhere
    d.SetFillColor(0, 0, 255);
    d.BoxFill(100, 100, 110, 110);
    form.PageFlip();
    EXPECT_EQ(platform_.lastPage().at(105, 105), ToRgb565(0, 0, 255));
    EXPECT_EQ(platform_.lastPage().at(15, 15), 0);  // B's page never held A

    // The back buffer holds A again, and A stays under what is drawn next.
    EXPECT_EQ(form.BackBuffer.at(15, 15), ToRgb565(255, 0, 0));
    EXPECT_EQ(form.BackBuffer.at(105, 105), 0);
    d.BoxFill(30, 30, 40, 40);
    form.PageFlip();
    EXPECT_EQ(platform_.lastPage().at(15, 15), ToRgb565(255, 0, 0));
    EXPECT_EQ(platform_.lastPage().at(35, 35), ToRgb565(0, 0, 255));
}

}  // namespace
}  // namespace hop4
