// What a user does to a program's windows on the test's X server (DISPLAY), without a window manager:
// find the windows of a child process, give one the keyboard focus, press keys, click inside it, and close
// it the way a window manager's close button does. Everything is placed explicitly, so nothing depends on
// where the pointer or the focus happened to be.
#pragma once
#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

class X11User {
public:
    using WindowId = unsigned long;

    X11User();  // connects to $DISPLAY
    ~X11User();
    X11User(const X11User&) = delete;
    X11User& operator=(const X11User&) = delete;
    bool connected() const { return display_ != nullptr; }

    // The viewable top-level windows, bottom to top; menus and tooltips (override-redirect windows) are not
    // counted.
    std::vector<WindowId> shownWindows();
    // Those whose _NET_WM_PID is `pid`.
    std::vector<WindowId> windowsOf(pid_t pid);
    std::string titleOf(WindowId window);  // _NET_WM_NAME (UTF-8), else WM_NAME
    std::string classOf(WindowId window);  // the class of WM_CLASS, which desktops match to StartupWMClass
    // The width and height of the first icon in _NET_WM_ICON, the window's icon as taskbars show it ({0, 0}:
    // none).
    std::pair<int, int> iconSizeOf(WindowId window);
    // The states the window asks the window manager for (_NET_WM_STATE), by name: "_NET_WM_STATE_FULLSCREEN"…
    std::vector<std::string> statesOf(WindowId window);
    // The window's place on the screen and its size.
    struct Box {
        int x = 0, y = 0, width = 0, height = 0;
    };
    Box boxOf(WindowId window);

    // Raises the window and gives it the keyboard focus.
    void focus(WindowId window);
    // Presses and releases keys named as X keysyms with optional modifiers: "ctrl+q", "Escape", "Return",
    // "shift+Tab", "y". The focus decides which window gets them.
    void press(const std::string& keys);
    // Holds the key named as an X keysym down (`down`), or lets it go: a switch interface that holds its key.
    // While it is held the X server repeats it, as a keyboard does.
    void hold(const std::string& keysymName, bool down);
    // Types ASCII text, shifting where the character needs it.
    void type(const std::string& text);
    // Moves the pointer to (x, y) inside the window and clicks `button` there.
    void click(WindowId window, int x, int y, unsigned button = 1);
    // Asks the window to close as a window manager's close button does (WM_DELETE_WINDOW).
    void close(WindowId window);

private:
    void key(unsigned long keysym, bool down);
    struct _XDisplay* display_ = nullptr;
};
