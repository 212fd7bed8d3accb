// The picture menu on Qt's offscreen platform with SDL's virtual joystick: choosing, moving on, the
// timer, the mouse (polled and pressed on the window), pictures that are missing or of any format.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <QLabel>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "pause_sign.h"
#include "picture_files.h"
#include "picture_grid.h"
#include "picture_screen.h"
#include "screen_fixture.h"

namespace {

class PictureScreenTest : public ScreenTest {
protected:
    // Six items with pictures in their own colours: normal dark, highlighted light.
    std::unique_ptr<MenuDefinition> sixPictureMenu(const std::vector<std::string>& words, int interval = 0) {
        std::vector<TestItem> items;
        for (size_t i = 0; i < words.size(); ++i) {
            const std::string n = std::to_string(i + 1);
            writePicture(dir.file("n" + n + ".png"), QColor(10 * static_cast<int>(i), 0, 0));
            writePicture(dir.file("h" + n + ".png"), QColor(10 * static_cast<int>(i), 200, 0));
            items.push_back({"item " + n, words[i], dir.file("n" + n + ".png"), dir.file("h" + n + ".png")});
        }
        return loadMenu(menuLines("Fz", interval, 3, 2, items));
    }
    // Which item's highlighted picture each cell shows (0 when it shows the normal one).
    static std::vector<int> highlightedCells(PictureScreen& f) {
        std::vector<int> out;
        for (int k = 1; k <= PictureScreen::kItems; ++k) {
            if (!f.Image2(k).isNull() && f.Image3().cell(k).picture == f.Image2(k)) out.push_back(k);
        }
        return out;
    }
    std::function<void()> hold(std::vector<int> buttons) {
        return [this, buttons] { joystick.hold(buttons); };
    }
};

TEST_F(PictureScreenTest, AHeldJoystickButtonMovesOnOnceAndChoosesOnce) {
    ASSERT_TRUE(joystick.attached()) << SDL_GetError();
    auto menu = sixPictureMenu({"*a", "*b", "*c", "*d", "*e", "*f"});
    PictureScreen f(services);
    std::vector<int> seen;
    QObject::connect(&f, &MenuForm::highlightChanged, [&](int k) { seen.push_back(k); });
    const int passes = runScreen(
        f, *menu, {hold({2}), hold({2}), hold({2}), hold({}), hold({3}), hold({3, 4}), hold({}), hold({1}), hold({1})});
    EXPECT_EQ(passes, 8);  // chosen at the first pass that saw button 1
    EXPECT_EQ(seen, (std::vector<int>{2, 3}));
    EXPECT_EQ(menu->DL_Index, 3);
    EXPECT_EQ(sound.plays, 3);
    EXPECT_EQ(highlightedCells(f), (std::vector<int>{3}));
}

TEST_F(PictureScreenTest, EmptyCommandWordsArePassedOverButItem1StartsHighlighted) {
    auto menu = sixPictureMenu({"", "*b", "", "", "*e", ""});
    PictureScreen f(services);
    std::vector<int> seen;
    QObject::connect(&f, &MenuForm::highlightChanged, [&](int k) { seen.push_back(k); });
    int pass = 0;
    f.beforePass = [&] {
        ++pass;
        if (pass == 1) {
            EXPECT_EQ(highlightedCells(f), (std::vector<int>{1}));
        }
        if (pass <= 3) f.scan()->NextFlag = vb::True;
        if (pass == 4) f.close();
    };
    f.同期(*menu);
    EXPECT_EQ(seen, (std::vector<int>{2, 5, 2}));
    EXPECT_EQ(menu->DL_Index, 0);  // closed without a choice
}

TEST_F(PictureScreenTest, TheTimerMovesTheHighlight) {
    auto menu = sixPictureMenu({"*a", "*b", "*c", "*d", "*e", "*f"}, 15);
    PictureScreen f(services);
    ASSERT_EQ(f.Timer1().isActive(), false);
    int passes = 0;
    f.beforePass = [&] {
        if (f.scan()->highlighted() == 4) joystick.hold({1});
        if (++passes > 2000) f.close();
    };
    f.同期(*menu);
    joystick.hold({});
    EXPECT_EQ(menu->DL_Index, 4);
    EXPECT_EQ(f.Timer1().interval(), 15);
    EXPECT_EQ(sound.plays, 4);  // three moves and the choice
}

TEST_F(PictureScreenTest, MouseButtonsArePolledWhereverThePointerIsAndAHeldOneCountsOnce) {
    auto menu = sixPictureMenu({"*a", "*b", "*c", "*d", "*e", "*f"});
    PictureScreen f(services);
    auto down = [this](std::set<int> keys) { return [this, keys] { platform.keysDown = keys; }; };
    runScreen(f, *menu, {down({2}), down({2}), down({2}), down({}), down({2}), down({2}), down({1}), down({1})});
    EXPECT_EQ(menu->DL_Index, 3);
    EXPECT_EQ(sound.plays, 3);
}

TEST_F(PictureScreenTest, PressesOnTheWindowCountEvenWhenShorterThanAPoll) {
    auto menu = sixPictureMenu({"*a", "*b", "*c", "*d", "*e", "*f"});
    PictureScreen f(services);
    auto click = [&f](Qt::MouseButton b) {
        return [&f, b] { QTest::mouseClick(&f, b, Qt::NoModifier, QPoint(f.width() / 2, f.height() / 2)); };
    };
    auto nothing = [] {};
    // A click on the waiting label or a picture is a click on the window.
    runScreen(f, *menu, {click(Qt::RightButton), nothing, click(Qt::RightButton), nothing, click(Qt::LeftButton)});
    EXPECT_EQ(menu->DL_Index, 3);
}

TEST_F(PictureScreenTest, LayoutFillsTheWindowThreeByTwoAndTheWaitingLabelIsGone) {
    auto menu = sixPictureMenu({"*a", "*b", "*c", "*d", "*e", "*f"});
    PictureScreen f(services);
    runScreen(f, *menu, {[&] {
                  EXPECT_TRUE(f.isVisible());
                  EXPECT_EQ(f.windowTitle(), QStringLiteral("ＫＥＬ"));
                  EXPECT_FALSE(f.Label1().isVisible());
                  EXPECT_EQ(f.Label1().text(), QStringLiteral("暫くお待ち下さい・・・"));
                  const QRect r1 = f.Image3().pixelRect(1), r4 = f.Image3().pixelRect(4), r6 = f.Image3().pixelRect(6);
                  EXPECT_EQ(r1.topLeft(), QPoint(0, 0));
                  EXPECT_EQ(r4.left(), 0);
                  EXPECT_EQ(r4.top(), r1.bottom() + 1);
                  EXPECT_EQ(r6.bottomRight(), QPoint(f.Image3().width() - 1, f.Image3().height() - 1));
                  EXPECT_EQ(f.Image3().size(), f.size());
                  f.close();
              }});
}

// Item 1's picture with its label in a white band below; item 3, without a picture, its text across the cell.
void expectLabelledCells(PictureScreen& f) {
    const QImage shown = f.Image3().grab().toImage();
    const QRect r1 = f.Image3().pixelRect(1), r3 = f.Image3().pixelRect(3);
    EXPECT_EQ(shown.pixelColor(r1.center().x(), r1.top() + r1.height() / 3), QColor(Qt::blue));
    EXPECT_EQ(shown.pixelColor(r1.left() + 2, r1.bottom() - 2), QColor(Qt::white));
    int black = 0;
    for (int x = r3.left(); x <= r3.right(); ++x) black += shown.pixelColor(x, r3.center().y()) == Qt::black;
    EXPECT_GT(black, 5);
}

// "PictureGrid=1": four larger pictures on the menu's 2 × 2 grid, scanned over those four only; "Labels=1": each
// item's text under its picture, and in the cell where the picture is missing.
TEST_F(PictureScreenTest, TheMenusOwnGridAndLabelsUnderThePictures) {
    writePicture(dir.file("one.png"), Qt::blue);
    std::vector<TestItem> items = {{"くるま", "*a", dir.file("one.png"), ""},
                                   {"いぬ", "*b", dir.file("missing.png"), ""},
                                   {"ねこ", "*c", "", ""},
                                   {"おわり", "*d", "", ""},
                                   {"5", "*e", "", ""}};
    auto menu = loadMenu(withKeys(menuLines("Fz", 0, 2, 2, items, 5), {"PictureGrid=1", "Labels=1"}));
    PictureScreen f(services);
    f.resize(800, 600);
    std::vector<int> seen;
    QObject::connect(&f, &MenuForm::highlightChanged, [&](int k) { seen.push_back(k); });
    std::vector<std::function<void()>> script = {[&] { f.scan()->NextFlag = vb::True; },
                                                 [&] {
                                                     EXPECT_EQ(f.Image3().cell(1).units, QRectF(0, 0, 150, 100));
                                                     EXPECT_EQ(f.Image3().cell(4).units, QRectF(150, 100, 150, 100));
                                                     EXPECT_FALSE(f.Image3().cell(5).visible);
                                                     EXPECT_EQ(f.Image3().cell(2).label, QStringLiteral("いぬ"));
                                                     expectLabelledCells(f);
                                                     f.scan()->NextFlag = vb::True;
                                                 }};
    for (int i = 0; i < 2; ++i) script.push_back([&] { f.scan()->NextFlag = vb::True; });
    script.push_back([&] { joystick.hold({1}); });
    runScreen(f, *menu, script);
    joystick.hold({});
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 4, 1}));
    EXPECT_EQ(menu->DL_Index, 1);
}

TEST_F(PictureScreenTest, FewerThanSixItemsAndMissingPicturesShowEmptyCells) {
    writePicture(dir.file("one.png"), Qt::blue);
    auto menu = loadMenu(
        menuLines("Fz", 0, 3, 2, {{"a", "*a", dir.file("one.png"), dir.file("missing.png")}, {"b", "*b", "", ""}}, 2));
    PictureScreen f(services);
    std::vector<int> seen;
    QObject::connect(&f, &MenuForm::highlightChanged, [&](int k) { seen.push_back(k); });
    runScreen(f, *menu,
              {[&] {
                   EXPECT_FALSE(f.Image1(1).isNull());
                   EXPECT_TRUE(f.Image2(1).isNull());  // missing: an empty picture
                   EXPECT_TRUE(f.Image1(3).isNull());  // no item 3
                   EXPECT_EQ(f.dvcOf(6), "");
                   f.scan()->NextFlag = vb::True;
               },
               [&] { f.scan()->NextFlag = vb::True; }, [&] { joystick.hold({1}); }});
    joystick.hold({});
    EXPECT_EQ(seen, (std::vector<int>{2, 1}));
    EXPECT_EQ(menu->DL_Index, 1);
}

TEST_F(PictureScreenTest, AMenuWithoutItemsWaitsWithoutHangingAndClosesWithoutChoice) {
    auto menu = loadMenu(menuLines("Fz", 5, 3, 2, {}, 0));
    PictureScreen f(services);
    int passes = 0;
    f.beforePass = [&] {
        f.scan()->ChooseFlag = vb::True;
        f.scan()->NextFlag = vb::True;
        if (++passes == 20) f.close();
    };
    f.同期(*menu);
    EXPECT_EQ(menu->DL_Index, 0);
}

TEST(MenuPictures, AnyFormatQtReadsAndNamesRelativeToTheMenuOrWithBackslashes) {
    testApplication();
    TempDir dir;
    std::filesystem::create_directory(dir.file("pics"));
    for (const char* ext : {"bmp", "png", "jpg"}) {
        const std::string name = std::string("pics/p.") + ext;
        writePicture(dir.file(name), QColor(0, 0, 255), QSize(8, 6));
        const QImage image = loadMenuPicture(dir.file(name), dir.file("menu.ini"));
        ASSERT_FALSE(image.isNull()) << ext;
        EXPECT_EQ(image.size(), QSize(8, 6)) << ext;
    }
    // Qt reads GIF but does not write it: a one-pixel GIF by hand.
    const char gif[] =
        "GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff\x21\xf9\x04\x01\x00\x00"
        "\x00\x00\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00\x3b";
    std::ofstream(dir.file("pics/p.gif"), std::ios::binary).write(gif, sizeof gif - 1);
    EXPECT_EQ(loadMenuPicture(dir.file("pics/p.gif"), dir.file("menu.ini")).size(), QSize(1, 1));
    EXPECT_FALSE(loadMenuPicture("pics/p.png", dir.file("menu.ini")).isNull());   // beside the menu
    EXPECT_FALSE(loadMenuPicture("pics\\p.png", dir.file("menu.ini")).isNull());  // written with "\"
    EXPECT_TRUE(loadMenuPicture("", dir.file("menu.ini")).isNull());
    EXPECT_TRUE(loadMenuPicture("pics", dir.file("menu.ini")).isNull());  // a folder
    writeSjisFile(dir.file("broken.png"), {"not a picture"});
    EXPECT_TRUE(loadMenuPicture(dir.file("broken.png"), dir.file("menu.ini")).isNull());
    ASSERT_EQ(::mkfifo(dir.file("pipe.png").c_str(), 0644), 0);
    EXPECT_TRUE(loadMenuPicture(dir.file("pipe.png"), dir.file("menu.ini")).isNull());  // at once, not waiting
}

// A photo larger than its cell is decoded at no more than the cell's size in either direction (it is drawn
// stretched to the cell): six camera photos took some 600 MB before. A smaller picture keeps its size.
TEST(PictureScreenPictures, PicturesAreDecodedAtTheSizeTheyAreShown) {
    TempDir dir;
    for (const char* ext : {"png", "jpg", "bmp"}) {
        SCOPED_TRACE(ext);
        const std::string name = dir.file(std::string("photo.") + ext);
        writePicture(name, QColor(0, 128, 0), QSize(3000, 2000));
        EXPECT_EQ(loadMenuPicture(name, dir.file("menu.ini"), QSize(640, 540)).size(), QSize(640, 540));
        EXPECT_EQ(loadMenuPicture(name, dir.file("menu.ini"), QSize(4000, 1000)).size(), QSize(3000, 1000));
        EXPECT_EQ(loadMenuPicture(name, dir.file("menu.ini"), QSize(4000, 3000)).size(), QSize(3000, 2000));
    }
}

}  // namespace

// The pause covers the whole menu: every part of it is dimmed (a highlight's frame too, so nothing looks ready),
// and the waiting text stands across the middle in type about a tenth of the screen high.
TEST(PauseSignLook, TheWholeMenuIsDimmedAndTheTextIsLarge) {
    testApplication();
    QWidget menu;
    menu.resize(1024, 768);
    QPalette palette = menu.palette();
    palette.setColor(QPalette::Window, QColor(255, 160, 0));
    menu.setPalette(palette);
    menu.setAutoFillBackground(true);
    auto* frame = new QWidget(&menu);  // a bright frame in a corner, as a highlighted item shows it
    frame->setGeometry(0, 0, 200, 200);
    frame->setStyleSheet("background: white");
    PauseSign sign(&menu);
    sign.setLeft(0.5);
    const QImage shown = menu.grab().toImage();

    EXPECT_EQ(sign.geometry(), menu.rect());
    for (const QPoint corner : {QPoint(5, 5), QPoint(1018, 762), QPoint(5, 762)}) {
        EXPECT_LT(shown.pixelColor(corner).lightness(), 100) << corner.x() << "," << corner.y();
    }
    EXPECT_GE(PauseSign::textPixels(menu.size()), 80);  // a tenth of the height: read from a few steps away
    const QRect band = PauseSign::bandIn(menu.size());
    EXPECT_TRUE(band.contains(QPoint(512, 384)));
    int white = 0;  // the text's strokes
    for (int x = 0; x < 1024; ++x) white += shown.pixelColor(x, band.center().y() - band.height() / 10) == Qt::white;
    EXPECT_GT(white, 20);

    sign.setLeft(0);
    EXPECT_FALSE(sign.isVisible());
}
