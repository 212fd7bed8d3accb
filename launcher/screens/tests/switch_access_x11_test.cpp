// Switch access on a real X server (an Xvfb of the test's own), worked with XTest presses of chosen lengths:
// the acceptance time, the pause after the menu appears, row-column scanning and the frame of a highlighted
// picture without a highlight picture.
#include <gtest/gtest.h>
#include <QTest>

#include <chrono>
#include <thread>

#include "label_grid.h"
#include "linux_platform.h"
#include "picture_grid.h"
#include "picture_screen.h"
#include "screen_fixture.h"
#include "screen_look.h"
#include "text_menu.h"
#include "xvfb_server.h"
// Xlib last: its macros (Bool, Status, True, False) would break the headers above.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {

testing::Environment* const xvfb = testing::AddGlobalTestEnvironment(new XvfbServer("1024x768x24", "xcb"));

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// One step of a script that runs "during" a screen's loop, one call per pass; true when the step is done.
using Step = std::function<bool()>;

class SwitchAccessX11 : public ScreenTest {
protected:
    SwitchAccessX11() : dpy(XOpenDisplay(nullptr)) {}
    ~SwitchAccessX11() override {
        if (dpy) {
            for (unsigned b : {1u, 3u}) XTestFakeButtonEvent(dpy, b, False, CurrentTime);
            XCloseDisplay(dpy);
        }
    }

    void pointerTo(QPoint global) {
        XTestFakeMotionEvent(dpy, 0, global.x(), global.y(), CurrentTime);
        XSync(dpy, False);
    }
    void button(unsigned b, bool down) {
        XTestFakeButtonEvent(dpy, b, down ? True : False, CurrentTime);
        XSync(dpy, False);
    }

    // Pressed and let go `length` later, within one pass.
    Step click(unsigned b, milliseconds length = milliseconds(30)) {
        return [this, b, length] {
            button(b, true);
            std::this_thread::sleep_for(length);
            button(b, false);
            return true;
        };
    }
    // Pressed now and let go once `length` has passed (a busy machine only makes it longer).
    Step hold(unsigned b, milliseconds length) {
        auto since = std::make_shared<Clock::time_point>();
        return [this, b, length, since] {
            if (*since == Clock::time_point()) {
                *since = Clock::now();
                button(b, true);
                return false;
            }
            if (Clock::now() - *since < length) return false;
            button(b, false);
            return true;
        };
    }
    static Step until(std::function<bool()> condition) { return condition; }
    static Step wait(milliseconds length) {
        auto since = std::make_shared<Clock::time_point>();
        return [length, since] {
            if (*since == Clock::time_point()) *since = Clock::now();
            return Clock::now() - *since >= length;
        };
    }

    // Runs 同期 with the steps in order, one call per pass; a screen still waiting 10 s after the last step
    // is closed and the test fails. The last step may be cut short by the choice it makes.
    void run(MenuForm& screen, MenuDefinition& menu, std::vector<Step> steps) {
        size_t next = 0;
        Clock::time_point doneAt;
        screen.beforePass = [&] {
            if (next < steps.size()) {
                if (steps[next]()) ++next;
                if (next == steps.size()) doneAt = Clock::now();
            } else if (Clock::now() - doneAt > std::chrono::seconds(10)) {
                ADD_FAILURE() << "the screen was still waiting after its script";
                screen.close();
            }
        };
        screen.同期(menu);
        screen.beforePass = nullptr;
        EXPECT_GE(next + 1, steps.size()) << "the screen returned before its script ended";
        for (unsigned b : {1u, 3u}) button(b, false);
    }

    // The menu of `gtype` as its screen, the pointer on a place where a press counts: anywhere on the picture
    // menu, on the text menus' free surface (the band right of Command1).
    std::unique_ptr<MenuForm> screenFor(const std::string& gtype) {
        if (gtype == "Fz") return std::make_unique<PictureScreen>(x11services);
        return std::make_unique<TextGridScreen>(x11services);
    }
    Step placePointer(MenuForm& screen) {
        return [this, &screen] {
            pointerTo(screen.mapToGlobal(QPoint(screen.width() - 20, 12)));
            return true;
        };
    }
    // How far the hold shows on item k of the screen.
    static double holdShownOn(MenuForm& screen, int k) {
        if (auto* f = dynamic_cast<PictureScreen*>(&screen)) return f->Image3().cell(k).hold;
        return dynamic_cast<TextMenu&>(screen).Label1().element(k).hold;
    }

    Display* dpy;
    LinuxPlatform desktop{KeyBackend::XTest};
    ScreenServices x11services{desktop, reader, sound, mouse};
};

std::vector<TestItem> threeItems() { return {{"a", "*a", "", ""}, {"b", "*b", "", ""}, {"c", "*c", "", ""}}; }

// Short presses of either button never count; a long one counts once, on the item it began on, and the
// highlighted item shows the hold filling up.
TEST_F(SwitchAccessX11, PressesShorterThanTheAcceptanceTimeNeverCountAndALongOneCountsOnce) {
    ASSERT_NE(dpy, nullptr);
    for (const std::string gtype : {"Fz", "Gx"}) {
        auto menu = loadMenu(withKeys(menuLines(gtype, 0, 3, 1, threeItems()), {"Accept=600"}));
        std::unique_ptr<MenuForm> screen = screenFor(gtype);
        std::vector<int> moves;
        QObject::connect(screen.get(), &MenuForm::highlightChanged, [&](int k) { moves.push_back(k); });
        double fillShown = 0;
        run(*screen, *menu,
            {placePointer(*screen), click(1, milliseconds(20)), click(1, milliseconds(200)),
             click(3, milliseconds(200)), wait(milliseconds(100)), hold(3, milliseconds(2000)), wait(milliseconds(100)),
             [&] {
                 button(1, true);  // held until the screen returns
                 return true;
             },
             wait(milliseconds(250)),
             [&] {
                 fillShown = holdShownOn(*screen, 2);
                 return true;
             },
             wait(milliseconds(5000))});
        EXPECT_EQ(moves, std::vector<int>{2}) << gtype << ": the long hold of the right button moves on once";
        EXPECT_EQ(menu->DL_Index, 2) << gtype;
        EXPECT_GT(fillShown, 0) << gtype << ": the hold was not shown filling up";
        EXPECT_LT(fillShown, 1) << gtype;
        EXPECT_EQ(sound.plays, 2) << gtype;  // one move, one choice
        sound.plays = 0;
    }
}

// While the choosing button is held, the automatic scanning waits: the hold chooses the item it began on.
TEST_F(SwitchAccessX11, TheScanningWaitsWhileTheChoosingButtonIsHeld) {
    ASSERT_NE(dpy, nullptr);
    // Seven items: the ticks a hold of 1.5 s would see (three or more) never bring the highlight round to
    // where it began.
    std::vector<TestItem> items;
    for (int k = 1; k <= 7; ++k) items.push_back({"t" + std::to_string(k), "*i" + std::to_string(k), "", ""});
    auto menu = loadMenu(withKeys(menuLines("Gx", 400, 7, 1, items), {"Accept=1500"}));
    TextGridScreen m(x11services);
    int32_t begunOn = 0;
    run(m, *menu,
        {placePointer(m),
         [&] {
             button(1, true);  // held until the screen returns
             return true;
         },
         until([&] { return m.timing()->holding(SwitchTiming::Switch::Choose); }),
         [&] {
             begunOn = m.scan()->highlighted();
             return true;
         },
         wait(milliseconds(8000))});
    EXPECT_NE(begunOn, 0);
    EXPECT_EQ(menu->DL_Index, begunOn);
}

// In the pause after the menu appears presses do nothing, a sign shows it, and a press begun in the pause
// does not count when the pause ends; presses after it work as ever.
TEST_F(SwitchAccessX11, PressesDuringThePauseAreIgnored) {
    ASSERT_NE(dpy, nullptr);
    for (const std::string gtype : {"Fz", "Gx"}) {
        auto menu = loadMenu(withKeys(menuLines(gtype, 0, 3, 1, threeItems()), {"Pause=2500"}));
        std::unique_ptr<MenuForm> screen = screenFor(gtype);
        std::vector<int> moves;
        QObject::connect(screen.get(), &MenuForm::highlightChanged, [&](int k) { moves.push_back(k); });
        bool signAtStart = false, signAfterPresses = false;
        run(*screen, *menu,
            {placePointer(*screen), [&] { return signAtStart = screen->pauseSignShown(); }, click(3), click(1),
             wait(milliseconds(50)), click(3, milliseconds(300)), click(1, milliseconds(300)),
             [&] {
                 signAfterPresses = screen->pauseSignShown();
                 button(1, true);  // held across the end of the pause
                 return true;
             },
             until([&] { return !screen->pauseSignShown(); }), wait(milliseconds(300)),
             [&] {
                 button(1, false);
                 return true;
             },
             wait(milliseconds(50)), click(3), until([&] { return !moves.empty(); }), click(1)});
        EXPECT_TRUE(signAtStart) << gtype;
        EXPECT_TRUE(signAfterPresses) << gtype << ": the pause ended before the test's presses (a very slow machine)";
        EXPECT_EQ(moves, std::vector<int>{2}) << gtype;
        EXPECT_EQ(menu->DL_Index, 2) << gtype;
    }
}

// The joystick (SDL's virtual joystick) goes through the same rules: a press in the pause is ignored, a press of
// one poll does nothing, a hold counts once.
TEST_F(SwitchAccessX11, TheJoystickFollowsTheSameRules) {
    ASSERT_NE(dpy, nullptr);
    ASSERT_TRUE(joystick.attached());
    auto menu = loadMenu(withKeys(menuLines("Gx", 0, 3, 1, threeItems()), {"Accept=2000", "Pause=1500"}));
    TextGridScreen m(x11services);
    std::vector<int> moves;
    QObject::connect(&m, &MenuForm::highlightChanged, [&](int k) { moves.push_back(k); });
    auto buttons = [this](std::vector<int> held) {
        return [this, held] {
            joystick.hold(held);
            return true;
        };
    };
    bool pausedWhilePressed = false;
    run(m, *menu,
        {buttons({2}), wait(milliseconds(200)), buttons({1}), wait(milliseconds(200)),
         [&] {
             pausedWhilePressed = m.pauseSignShown();
             return true;
         },
         buttons({}), until([&] { return !m.pauseSignShown(); }), buttons({1}), buttons({}), buttons({2}), buttons({}),
         buttons({2}), until([&] { return !moves.empty(); }), wait(milliseconds(2500)), buttons({}), buttons({1}),
         wait(milliseconds(5000))});
    joystick.hold({});
    EXPECT_TRUE(pausedWhilePressed) << "the pause ended before the test's presses (a very slow machine)";
    EXPECT_EQ(moves, std::vector<int>{2});
    EXPECT_EQ(menu->DL_Index, 2);
}

// A 6 x 4 grid scanned by rows: item 24 is reached with three moves down the rows, a choice, five moves
// along the row and the choice: 4 + 6 presses. The whole row is highlighted while rows are scanned.
TEST_F(SwitchAccessX11, RowColumnScanningReachesTheLastOfTwentyFourItemsInTenPresses) {
    ASSERT_NE(dpy, nullptr);
    std::vector<TestItem> items;
    for (int k = 1; k <= 24; ++k) items.push_back({"t" + std::to_string(k), "*i" + std::to_string(k), "", ""});
    auto menu = loadMenu(withKeys(menuLines("Gx", 0, 6, 4, items), {"Scan=row"}));
    TextGridScreen m(x11services);
    std::vector<int> moves;
    QObject::connect(&m, &MenuForm::highlightChanged, [&](int k) { moves.push_back(k); });
    std::vector<int> blueAfterFirstMove;
    int presses = 0;
    auto press = [&](unsigned b) {
        return [this, &moves, &presses, b] {
            // One press at a time: the next waits until the screen has acted on the last.
            if (static_cast<int>(moves.size()) < presses) return false;
            ++presses;
            return click(b)();
        };
    };
    std::vector<Step> steps = {placePointer(m), press(3), until([&] { return moves.size() == 1; }), [&] {
                                   for (int k = 1; k <= 24; ++k) {
                                       if (m.Label1().element(k).back == screen_look::highlightBlue()) {
                                           blueAfterFirstMove.push_back(k);
                                       }
                                   }
                                   return true;
                               }};
    for (unsigned b : {3u, 3u, 1u, 3u, 3u, 3u, 3u, 3u, 1u}) steps.push_back(press(b));
    run(m, *menu, steps);
    EXPECT_EQ(presses, 10);
    EXPECT_EQ(menu->DL_Index, 24);
    EXPECT_EQ(moves, (std::vector<int>{7, 13, 19, 19, 20, 21, 22, 23, 24}));
    EXPECT_EQ(blueAfterFirstMove, (std::vector<int>{7, 8, 9, 10, 11, 12}));
}

// With the scanning timer: the first item of an entered row stays half an interval longer, and two rounds of
// the row without a choice go back to the rows, on the row after it.
TEST_F(SwitchAccessX11, TwoRoundsOfARowWithoutAChoiceGoBackToTheRows) {
    ASSERT_NE(dpy, nullptr);
    std::vector<TestItem> items;
    for (int k = 1; k <= 9; ++k) items.push_back({"t" + std::to_string(k), "*i" + std::to_string(k), "", ""});
    const int interval = 200;
    auto menu = loadMenu(withKeys(menuLines("Gx", interval, 3, 3, items), {"Scan=row"}));
    TextGridScreen m(x11services);
    std::vector<std::pair<int, Clock::time_point>> moves;
    QObject::connect(&m, &MenuForm::highlightChanged, [&](int k) { moves.emplace_back(k, Clock::now()); });
    size_t enteredAt = 0;
    run(m, *menu,
        {placePointer(m), click(1), until([&] {
             if (m.scan()->onRows()) return false;
             enteredAt = moves.size();
             return true;
         }),
         until([&] { return m.scan()->onRows(); }), [&] {
             m.close();
             return true;
         }});
    ASSERT_GT(enteredAt, 0u);
    const int first = moves[enteredAt - 1].first;  // the row's first item, highlighted on entering it
    std::vector<int> inRow;
    for (size_t i = enteredAt - 1; i < moves.size(); ++i) inRow.push_back(moves[i].first);
    const int nextRowFirst = first + 3 > 9 ? 1 : first + 3;
    EXPECT_EQ(inRow, (std::vector<int>{first, first + 1, first + 2, first, first + 1, first + 2, nextRowFirst}));
    ASSERT_GE(moves.size(), enteredAt + 1);
    EXPECT_GE(moves[enteredAt].second - moves[enteredAt - 1].second, milliseconds(interval * 3 / 2 - 5))
        << "the first item of the row did not stay half an interval longer";
    EXPECT_EQ(menu->DL_Index, 0);
}

// A highlighted picture item without a readable highlight picture shows its picture in a thick frame; one with
// a highlight picture shows it as ever, and the frame goes with the highlight.
TEST_F(SwitchAccessX11, TheFrameAppearsOnlyWhereTheHighlightPictureIsMissing) {
    ASSERT_NE(dpy, nullptr);
    writePicture(dir.file("red.png"), Qt::red);
    writePicture(dir.file("green.png"), Qt::green);
    writePicture(dir.file("blue.png"), Qt::blue);
    const std::vector<TestItem> items = {
        {"a", "*a", "red.png", "green.png"}, {"b", "*b", "blue.png", ""}, {"c", "*c", "blue.png", "missing.png"}};
    struct Case {
        std::vector<std::string> keys;
        QColor frame;  // invalid: none
    };
    const std::vector<Case> cases = {
        {{}, Qt::white}, {{"Frame=#FFD700"}, QColor(0xFF, 0xD7, 0x00)}, {{"Frame=0"}, QColor()}};
    for (const Case& c : cases) {
        auto menu = loadMenu(withKeys(menuLines("Fz", 0, 3, 2, items), c.keys));
        PictureScreen f(x11services);
        const std::string name = c.keys.empty() ? "no Frame" : c.keys[0];
        // The colour in the frame's band and in the middle of cell k, as shown now.
        auto colours = [&](int k) {
            const QImage shot = f.grab().toImage();
            const QRect r = f.Image3().pixelRect(k);
            const int w = PictureGrid::frameWidth(r);
            return std::pair<QColor, QColor>(shot.pixelColor(r.left() + w / 2, r.center().y()),
                                             shot.pixelColor(r.center()));
        };
        std::vector<std::pair<QColor, QColor>> seen;  // cells 1, 2, 3 after each step
        auto look = [&] {
            for (int k = 1; k <= 3; ++k) seen.push_back(colours(k));
            return true;
        };
        run(f, *menu,
            {placePointer(f), look, click(3), until([&] { return f.scan()->highlighted() == 2; }), look, click(3),
             until([&] { return f.scan()->highlighted() == 3; }), look, [&] {
                 f.close();
                 return true;
             }});
        ASSERT_EQ(seen.size(), 9u) << name;
        const QColor orange = screen_look::orange();
        const QColor framedBlue = c.frame.isValid() ? c.frame : orange;  // without a frame: the empty cell
        const QColor middleBlue = c.frame.isValid() ? QColor(Qt::blue) : orange;
        const std::vector<std::pair<QColor, QColor>> expected = {
            {Qt::green, Qt::green}, {Qt::blue, Qt::blue},     {Qt::blue, Qt::blue},      // item 1 highlighted
            {Qt::red, Qt::red},     {framedBlue, middleBlue}, {Qt::blue, Qt::blue},      // item 2
            {Qt::red, Qt::red},     {Qt::blue, Qt::blue},     {framedBlue, middleBlue},  // item 3
        };
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(seen[i].first, expected[i].first)
                << name << ", step " << i / 3 << ", cell " << i % 3 + 1 << " edge";
            EXPECT_EQ(seen[i].second, expected[i].second) << name << ", step " << i / 3 << ", cell " << i % 3 + 1;
        }
    }
}

}  // namespace
