// The screens on a real X server (an Xvfb of the test's own): Command1 latches the real Shift key, the
// picture menu reads the pointer's buttons wherever the pointer is, the windows come up on top.
#include <gtest/gtest.h>
#include <QPushButton>
#include <QTest>

#include "key_control.h"
#include "linux_platform.h"
#include "picture_screen.h"
#include "screen_fixture.h"
#include "text_menu.h"
#include "xvfb_server.h"
// Xlib last: its macros (Bool, Status, True, False) would break the headers above.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {

testing::Environment* const xvfb = testing::AddGlobalTestEnvironment(new XvfbServer("1024x768x24", "xcb"));

// The launcher's platform for real key and pointer state, with the test's own joystick and sound.
class X11ScreenTest : public ScreenTest {
protected:
    X11ScreenTest() : dpy(XOpenDisplay(nullptr)) {}
    ~X11ScreenTest() override {
        if (dpy) XCloseDisplay(dpy);
    }
    Display* dpy;
    LinuxPlatform desktop{KeyBackend::XTest};
    ScreenServices x11services{desktop, reader, sound, mouse};
};

TEST_F(X11ScreenTest, Command1TwicePressesAndReleasesShift) {
    ASSERT_NE(dpy, nullptr);
    auto menu = loadMenu(menuLines("Gx", 0, 2, 1, {{"a", "*a", "", ""}, {"b", "*b", "", ""}}));
    TextGridScreen m(x11services);
    std::vector<bool> shift;
    auto click = [&] {
        QTest::mouseClick(&m.Command1(), Qt::LeftButton);
        shift.push_back(M_KeyCon::KeyIsDown(16) != 0);
    };
    runScreen(m, *menu, {click, click, [&] { m.close(); }});
    EXPECT_EQ(shift, (std::vector<bool>{true, false}));
    EXPECT_EQ(menu->DL_Index, 0);
}

TEST_F(X11ScreenTest, ThePictureMenuChoosesOnAButtonHeldAnywhereAndMovesOnTheRightOne) {
    ASSERT_NE(dpy, nullptr);
    auto menu = loadMenu(menuLines("Fz", 0, 3, 2, {{"a", "*a", "", ""}, {"b", "*b", "", ""}, {"c", "*c", "", ""}}));
    PictureScreen f(x11services);
    Window other = 0;
    auto button = [&](unsigned b, bool down) {
        return [this, b, down] {
            XTestFakeButtonEvent(dpy, b, down ? True : False, CurrentTime);
            XSync(dpy, False);
        };
    };
    auto nothing = [] {};
    int passes = runScreen(f, *menu,
                           {[&] {
                                EXPECT_TRUE(f.windowHandle()->flags() & Qt::WindowStaysOnTopHint);
                                // Another program's window over a corner, the pointer on it: the menu
                                // sees no event of that press, only the pointer's state.
                                XSetWindowAttributes a{};
                                a.override_redirect = True;
                                other =
                                    XCreateWindow(dpy, DefaultRootWindow(dpy), 900, 650, 100, 100, 0, CopyFromParent,
                                                  InputOutput, CopyFromParent, CWOverrideRedirect, &a);
                                XSelectInput(dpy, other, ButtonPressMask | ButtonReleaseMask);
                                XMapRaised(dpy, other);
                                XTestFakeMotionEvent(dpy, 0, 950, 700, CurrentTime);
                                XSync(dpy, False);
                            },
                            button(3, true), nothing, nothing, button(3, false), button(1, true), nothing});
    XTestFakeButtonEvent(dpy, 1, False, CurrentTime);
    XDestroyWindow(dpy, other);
    XSync(dpy, False);
    EXPECT_EQ(passes, 6);
    EXPECT_EQ(menu->DL_Index, 2);
}

}  // namespace
