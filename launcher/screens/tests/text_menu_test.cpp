// The text menus on Qt's offscreen platform: the grid row by row, captions, the highlight, presses on
// labels and on the free surface, Command1, the large type of LargeTextScreen, grids and item counts that differ.
#include <gtest/gtest.h>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "label_grid.h"
#include "screen_fixture.h"
#include "screen_look.h"
#include "text_grid_layout.h"
#include "text_menu.h"

namespace {

class TextMenuTest : public ScreenTest {
protected:
    std::unique_ptr<MenuDefinition> gridMenu(const std::string& gtype, int columns, int rows, int items,
                                             int gcMax = -1) {
        std::vector<TestItem> list;
        for (int i = 1; i <= items; ++i) list.push_back({"項目" + std::to_string(i), "*l" + std::to_string(i), "", ""});
        return loadMenu(menuLines(gtype, 0, columns, rows, list, gcMax));
    }
    static QPoint centreOf(LabelGrid& g, int k) { return g.pixelRect(g.element(k)).center(); }
    static std::function<void()> press(TextMenu& m, Qt::MouseButton b, std::function<QPoint()> at) {
        return [&m, b, at] { QTest::mouseClick(&m.Label1(), b, Qt::NoModifier, at()); };
    }
    // A point of the band above the grid that is neither Command1 nor Text1.
    static QPoint freeBandPoint(TextMenu& m) { return QPoint(m.width() - 10, 5); }
};

TEST_F(TextMenuTest, TextGridLaysOutRowByRowWithTextAndCommandWord) {
    auto menu = gridMenu("Gx", 3, 2, 6);
    TextGridScreen m(services);
    runScreen(m, *menu, {[&] {
                  LabelGrid& g = m.Label1();
                  ASSERT_EQ(g.elementCount(), 7);
                  const QRect r1 = g.pixelRect(g.element(1)), r3 = g.pixelRect(g.element(3)),
                              r4 = g.pixelRect(g.element(4)), r6 = g.pixelRect(g.element(6));
                  EXPECT_EQ(r4.left(), r1.left());  // item 4 is the leftmost of row 2
                  EXPECT_EQ(r4.top(), r1.bottom() + 1);
                  EXPECT_GT(r3.left(), r1.left());
                  EXPECT_EQ(r3.top(), r1.top());
                  // The grid fills the lower two thirds: from a third of the height to the bottom, full width.
                  EXPECT_NEAR(r1.top(), g.height() / 3.0, 1.0);
                  EXPECT_EQ(r1.left(), 0);
                  EXPECT_EQ(r6.bottomRight(), QPoint(g.width() - 1, g.height() - 1));
                  EXPECT_EQ(g.element(4).caption, QStringLiteral("項目4\r\n*l4"));
                  EXPECT_FALSE(g.element(0).visible);
                  EXPECT_EQ(m.windowTitle(), QStringLiteral("ＫＥＬ"));
                  EXPECT_EQ(m.Command1().text(), QStringLiteral("Command1"));
                  EXPECT_EQ(m.Text1().text(), QStringLiteral("Text1"));
                  EXPECT_EQ(g.element(1).back, screen_look::highlightBlue());
                  EXPECT_EQ(g.element(2).back, m.palette().color(QPalette::Button));
                  m.close();
              }});
}

TEST_F(TextMenuTest, ALeftPressOnALabelDoesNothingOneOnTheFreeSurfaceChooses) {
    auto menu = gridMenu("Gx", 3, 2, 6);
    TextGridScreen m(services);
    std::vector<int> seen;
    QObject::connect(&m, &MenuForm::highlightChanged, [&](int k) { seen.push_back(k); });
    LabelGrid& g = m.Label1();
    const int passes = runScreen(m, *menu,
                                 {press(m, Qt::LeftButton, [&] { return centreOf(g, 1); }),
                                  press(m, Qt::RightButton, [&] { return centreOf(g, 5); }),  // on a label: nothing
                                  press(m, Qt::RightButton, [&] { return freeBandPoint(m); }), [] {},
                                  press(m, Qt::LeftButton, [&] { return freeBandPoint(m); })});
    EXPECT_EQ(passes, 5);
    EXPECT_EQ(seen, (std::vector<int>{2}));
    EXPECT_EQ(menu->DL_Index, 2);
    EXPECT_FALSE(m.isVisible());  // the window unloads itself on a choice
    EXPECT_EQ(sound.plays, 2);
}

TEST_F(TextMenuTest, PressesOnCommand1AndText1DoNotChooseAndCommand1TogglesShift) {
    auto menu = gridMenu("Gx", 2, 1, 2);
    TextGridScreen m(services);
    auto click = [&](QWidget& w) { return [&w] { QTest::mouseClick(&w, Qt::LeftButton); }; };
    runScreen(m, *menu, {click(m.Command1()), click(m.Text1()), click(m.Command1()), [&] { m.close(); }});
    EXPECT_EQ(menu->DL_Index, 0);
    EXPECT_EQ(platform.toggles, (std::vector<int>{16, 16}));
    EXPECT_EQ(platform.keysDown.count(16), 0u);  // pressed, then released
}

TEST_F(TextMenuTest, JoystickMovesOverEmptyWordsAndChooses) {
    ASSERT_TRUE(joystick.attached());
    auto menu = loadMenu(
        menuLines("Gx", 0, 2, 2, {{"a", "", "", ""}, {"b", "", "", ""}, {"c", "*c", "", ""}, {"d", "*d", "", ""}}));
    TextGridScreen m(services);
    std::vector<int> seen;
    QObject::connect(&m, &MenuForm::highlightChanged, [&](int k) { seen.push_back(k); });
    auto hold = [this](std::vector<int> b) { return [this, b] { joystick.hold(b); }; };
    runScreen(m, *menu, {hold({4}), hold({}), hold({2}), hold({}), hold({3}), hold({1})});
    joystick.hold({});
    EXPECT_EQ(seen, (std::vector<int>{3, 4, 3}));
    EXPECT_EQ(menu->DL_Index, 3);
}

TEST_F(TextMenuTest, AJoystickUnpluggedAndPluggedInAgainWorksOnWithoutARestart) {
    auto menu = gridMenu("Gx", 3, 1, 3);
    TextGridScreen m(services);
    std::vector<int> seen;
    QObject::connect(&m, &MenuForm::highlightChanged, [&](int k) { seen.push_back(k); });
    int again = -1;
    SDL_Joystick* replugged = nullptr;
    runScreen(m, *menu,
              {[&] { joystick.hold({2}); },             // moves on
               [&] { joystick.unplug(); },              // unplugged...
               [&] { m.scan()->NextFlag = vb::True; },  // the timer and the mouse go on meanwhile
               [&] {
                   // ... and plugged in again as a new device
                   again = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 4, 0);
                   replugged = SDL_JoystickOpen(again);
                   SDL_JoystickSetVirtualButton(replugged, 0, 1);
               }});
    if (replugged) SDL_JoystickClose(replugged);
    if (again >= 0) SDL_JoystickDetachVirtual(again);
    EXPECT_EQ(seen, (std::vector<int>{2, 3}));
    EXPECT_EQ(menu->DL_Index, 3);
}

TEST_F(TextMenuTest, MoreCellsThanItemsLeaveFreeSurfaceAndItemsBeyondTheGridAreNotHighlighted) {
    // 3 x 3 cells for 4 items: cells 5 to 9 are free surface.
    {
        auto menu = gridMenu("Gx", 3, 3, 4);
        TextGridScreen m(services);
        runScreen(m, *menu, {press(m, Qt::LeftButton, [&] {
                      LabelGrid& g = m.Label1();
                      return QPoint(g.width() - 5, g.height() - 5);
                  })});
        EXPECT_EQ(menu->DL_Index, 1);
    }
    // 2 x 2 cells for 6 items: items 5 and 6 have no label, so moving on from 4 comes back to 1.
    {
        auto menu = gridMenu("Gx", 2, 2, 6);
        TextGridScreen m(services);
        std::vector<int> seen;
        QObject::connect(&m, &MenuForm::highlightChanged, [&](int k) { seen.push_back(k); });
        auto next = [&m] { m.scan()->NextFlag = vb::True; };
        runScreen(m, *menu, {next, next, next, next, [&m] { m.close(); }});
        EXPECT_EQ(seen, (std::vector<int>{2, 3, 4, 1}));
        EXPECT_FALSE(m.Label1().element(5).visible);
    }
}

TEST_F(TextMenuTest, NoItemsOrNoColumnsNeverHangOrCrash) {
    struct Case {
        int columns, rows, items, gcMax;
        int shown;
    };
    // Kel_Gc_Max 0: no labels; 0 columns or negative rows: laid out as one.
    for (Case c : {Case{3, 2, 0, 0, 0}, Case{0, 2, 3, -1, 2}, Case{2, -4, 3, -1, 2}, Case{0, 0, 3, -1, 1}}) {
        auto menu = gridMenu("Gx", c.columns, c.rows, c.items, c.gcMax);
        TextGridScreen m(services);
        int passes = 0;
        m.beforePass = [&] {
            m.scan()->NextFlag = vb::True;
            if (c.items == 0) m.scan()->ChooseFlag = vb::True;  // nothing to choose
            if (++passes == 10) m.close();
        };
        m.同期(*menu);
        EXPECT_EQ(menu->DL_Index, 0);
        int shown = 0;
        for (int i = 1; i < m.Label1().elementCount(); ++i) shown += m.Label1().element(i).visible ? 1 : 0;
        EXPECT_EQ(shown, c.shown) << c.columns << "x" << c.rows;
    }
}

TEST_F(TextMenuTest, LargeTextPutsTheGridInTheRightThirdInBoldTypeOfTheStatedSize) {
    auto menu = gridMenu("Gy", 1, 4, 4);
    LargeTextScreen m(services);
    runScreen(m, *menu, {[&] {
                  LabelGrid& g = m.Label1();
                  EXPECT_EQ(m.windowTitle(), QStringLiteral("ＫＥＬ－Gy"));
                  const QRect r1 = g.pixelRect(g.element(1));
                  EXPECT_NEAR(r1.left(), g.width() * 2.0 / 3.0, 1.0);
                  EXPECT_EQ(r1.top(), 0);
                  EXPECT_EQ(g.element(1).caption, QStringLiteral("項目1"));  // the text only
                  const double twips =
                      screen_look::pixelsToTwips(m.frameGeometry().height(), screen_look::logicalDpi(m));
                  const QFont f = g.fontOf(g.element(1));
                  EXPECT_TRUE(f.bold());
                  EXPECT_EQ(f.pointSize(), text_grid_layout::largeFontPoints(twips, 25));
                  m.close();
              }});
}

}  // namespace
