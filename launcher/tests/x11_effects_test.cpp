// Key strokes, the key state, the bell and the screen saver against a real X server (Xvfb).
#include <gtest/gtest.h>

#include "kel6_test_files.h"
#include "key_control.h"
#include "launcher_main.h"
#include "linux_platform.h"
#include "menu_definition.h"
#include "xvfb_server.h"

// Xlib after our headers: it defines True and False as macros.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/dpms.h>

namespace {

testing::Environment* const xvfb = testing::AddGlobalTestEnvironment(new XvfbServer);

// A window of the test's own that has the keyboard focus and writes down what it receives.
class FocusedWindow {
public:
    FocusedWindow() {
        dpy_ = XOpenDisplay(nullptr);
        if (!dpy_) return;
        win_ = XCreateSimpleWindow(dpy_, DefaultRootWindow(dpy_), 0, 0, 200, 100, 0, 0, 0);
        XSelectInput(dpy_, win_, KeyPressMask | KeyReleaseMask | StructureNotifyMask);
        XMapWindow(dpy_, win_);
        XEvent e;
        do XNextEvent(dpy_, &e);
        while (e.type != MapNotify);
        XSetInputFocus(dpy_, win_, RevertToParent, CurrentTime);
        XSync(dpy_, False);
    }
    ~FocusedWindow() {
        if (dpy_) XCloseDisplay(dpy_);
    }
    Display* display() const { return dpy_; }

    // The text of the key presses that have arrived, and the keysym of every press.
    std::string typed(std::vector<KeySym>* pressed = nullptr) {
        XSync(dpy_, False);
        std::string text;
        while (XPending(dpy_)) {
            XEvent e;
            XNextEvent(dpy_, &e);
            if (e.type != KeyPress) continue;
            char buf[16];
            KeySym sym = NoSymbol;
            int n = XLookupString(&e.xkey, buf, sizeof buf, &sym, nullptr);
            text.append(buf, static_cast<size_t>(n));
            if (pressed) pressed->push_back(sym);
        }
        return text;
    }

private:
    Display* dpy_ = nullptr;
    Window win_ = 0;
};

MenuDefinition menuWith(LinuxPlatform& platform, TempFolder& dir, const std::vector<std::string>& lines) {
    std::vector<std::string> file = {"[DVC]"};
    for (size_t i = 0; i < lines.size(); ++i) file.push_back("\\" + std::to_string(i + 1) + "=" + lines[i]);
    writeSjisLines(dir.file("m.ini"), file);
    MenuDefinition menu(platform);
    menu.P_File = dir.file("m.ini");
    menu.INI_Load();
    return menu;
}

TEST(Kel6X11, ShiftLatchAroundKeyascTypesACapitalAndKeySendsTheDigit) {
    FocusedWindow window;
    ASSERT_NE(window.display(), nullptr);
    LinuxPlatform platform(KeyBackend::XTest);
    TempFolder dir;
    MenuDefinition menu =
        menuWith(platform, dir, {"*go", "key_ch_shift", "keyasc 65", "key_ch_shift", "key 1", "key  x"});
    ASSERT_TRUE(menu.F_Run("*go"));
    std::vector<KeySym> pressed;
    EXPECT_EQ(window.typed(&pressed), "A1 ");
    EXPECT_EQ(pressed, (std::vector<KeySym>{XK_Shift_L, XK_A, XK_1, XK_space}));
}

TEST(Kel6X11, TheShiftToggleIsSeenInTheKeyStateAndReleasedByTheNextOne) {
    FocusedWindow window;
    LinuxPlatform platform(KeyBackend::XTest);
    EXPECT_FALSE(platform.keyIsDown(16));
    platform.toggleKey(16);
    EXPECT_TRUE(platform.keyIsDown(16));
    EXPECT_TRUE(platform.keyIsDown(160));   // the left Shift key
    EXPECT_FALSE(platform.keyIsDown(161));  // not the right one
    EXPECT_EQ(M_KeyCon::KeyIsDown(16), -1);
    platform.toggleKey(16);
    EXPECT_FALSE(platform.keyIsDown(16));

    // Alt latches the same way; Ctrl is only read.
    TempFolder dir;
    MenuDefinition menu = menuWith(platform, dir, {"*go", "key_ch_alt", "key_ch_ctrl"});
    menu.F_Run("*go");
    EXPECT_TRUE(platform.keyIsDown(18));
    EXPECT_FALSE(platform.keyIsDown(17));
    platform.toggleKey(18);
    EXPECT_FALSE(platform.keyIsDown(18));
    window.typed();
}

TEST(Kel6X11, KeysOfTheTableReachTheWindowAsTheirKeysyms) {
    FocusedWindow window;
    LinuxPlatform platform(KeyBackend::XTest);
    struct Case {
        int vk;
        KeySym sym;
    };
    const Case cases[] = {{13, XK_Return}, {27, XK_Escape}, {37, XK_Left},     {40, XK_Down},
                          {112, XK_F1},    {123, XK_F12},   {8, XK_BackSpace}, {9, XK_Tab},
                          {46, XK_Delete}, {36, XK_Home},   {189, XK_minus},   {190, XK_period}};
    for (const Case& c : cases) {
        std::vector<KeySym> pressed;
        platform.keyStroke(c.vk);
        window.typed(&pressed);
        EXPECT_EQ(pressed, std::vector<KeySym>{c.sym}) << c.vk;
    }
}

TEST(Kel6X11, MouseButtonsReadAsKeyCodesOneTwoAndFour) {
    FocusedWindow window;
    LinuxPlatform platform(KeyBackend::XTest);
    Display* dpy = window.display();
    XTestFakeButtonEvent(dpy, 1, True, CurrentTime);
    XSync(dpy, False);
    EXPECT_TRUE(platform.keyIsDown(1));
    EXPECT_FALSE(platform.keyIsDown(2));
    XTestFakeButtonEvent(dpy, 1, False, CurrentTime);
    XTestFakeButtonEvent(dpy, 3, True, CurrentTime);
    XSync(dpy, False);
    EXPECT_FALSE(platform.keyIsDown(1));
    EXPECT_TRUE(platform.keyIsDown(2));
    XTestFakeButtonEvent(dpy, 3, False, CurrentTime);
    XSync(dpy, False);
}

TEST(Kel6X11, TheScreenSaverIsOffWhileRunningAndRestoredOnStop) {
    FocusedWindow window;
    Display* dpy = window.display();
    XSetScreenSaver(dpy, 600, 30, DontPreferBlanking, AllowExposures);
    int event, error;
    const bool dpms = DPMSQueryExtension(dpy, &event, &error) && DPMSCapable(dpy);
    if (dpms) DPMSEnable(dpy);
    XSync(dpy, False);

    LinuxPlatform platform(KeyBackend::XTest);
    platform.screenSaverOff();
    int timeout, interval, blanking, exposures;
    XGetScreenSaver(dpy, &timeout, &interval, &blanking, &exposures);
    EXPECT_EQ(timeout, 0);
    EXPECT_EQ(interval, 30);
    CARD16 level;
    BOOL on;
    if (dpms) {
        DPMSInfo(dpy, &level, &on);
        EXPECT_FALSE(on);
    }

    platform.screenSaverOn();
    XGetScreenSaver(dpy, &timeout, &interval, &blanking, &exposures);
    EXPECT_EQ(timeout, 600);
    EXPECT_EQ(blanking, DontPreferBlanking);
    if (dpms) {
        DPMSInfo(dpy, &level, &on);
        EXPECT_TRUE(on);
    }
}

// The whole cycle on the real platform: off from the start, put back by "stop".
TEST(Kel6X11, MainKeepsTheScreenSaverOffUntilStop) {
    FocusedWindow window;
    Display* dpy = window.display();
    XSetScreenSaver(dpy, 300, 30, PreferBlanking, AllowExposures);
    XSync(dpy, False);
    TempFolder dir;
    writeSjisLines(dir.file("m.ini"), {"[Kel6]", "Kel_Gc_Max=2", "[HM1.4]", "1_DVC=*go", "2_DVC=stop", "[DVC]",
                                       "\\1=*go", "\\2=beep", "\\3=return"});
    struct Screens : MenuScreenFactory {
        Display* dpy;
        int cycle = 0;
        std::vector<int> timeouts;
        struct Screen : MenuScreen {
            Screens* owner;
            explicit Screen(Screens* o) : owner(o) {}
            void 同期(MenuDefinition& menu) override {
                int timeout, interval, blanking, exposures;
                XGetScreenSaver(owner->dpy, &timeout, &interval, &blanking, &exposures);
                owner->timeouts.push_back(timeout);
                menu.DL_Index = ++owner->cycle;
            }
        };
        std::unique_ptr<MenuScreen> create(MenuScreenKind) override { return std::make_unique<Screen>(this); }
    } screens;
    screens.dpy = dpy;
    LinuxPlatform platform(KeyBackend::XTest);
    EXPECT_EQ(kel6::Main(dir.file("m.ini"), platform, screens), 0);
    EXPECT_EQ(screens.timeouts, (std::vector<int>{0, 0}));
    int timeout, interval, blanking, exposures;
    XGetScreenSaver(dpy, &timeout, &interval, &blanking, &exposures);
    EXPECT_EQ(timeout, 300);
}

TEST(Kel6X11, TheBellRingsWithoutDisturbingTheBlock) {
    LinuxPlatform platform(KeyBackend::XTest);
    TempFolder dir;
    MenuDefinition menu = menuWith(platform, dir, {"*go", "beep", "beep"});
    EXPECT_TRUE(menu.F_Run("*go"));
}

}  // namespace
