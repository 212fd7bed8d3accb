// A weston compositor of the test's own, on a socket in a runtime folder of its own (XDG_RUNTIME_DIR),
// for running the launcher as a native Wayland program. Two back ends: headless (no screen and no input
// devices at all, the desktop shell), or X11, which shows weston's output as a window of 800 x 600 at the
// top left of the test's X server, whose pointer then reaches weston's seat (the kiosk shell: no panel,
// the client's window fills the output).
//
// Weston's X11 back end learns where the X pointer is only when it enters weston's window; a pointer that
// was already inside when the window appeared leaves weston's own pointer at (0, 0), moved only by later
// motion: a test moves the X pointer out of the window and back in at the place it means, so weston's
// pointer is there too, wherever the X pointer started.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "child_process.h"
#include "screen_fixture.h"

class WestonCompositor {
public:
    enum class Backend { Headless, X11 };

    // Starts weston and waits (10 s at most) until its socket is there.
    explicit WestonCompositor(Backend backend);
    ~WestonCompositor();
    WestonCompositor(const WestonCompositor&) = delete;
    WestonCompositor& operator=(const WestonCompositor&) = delete;

    bool running() const { return running_; }
    // A client `argv` that sees this compositor and nothing else: this process's environment without
    // DISPLAY, QT_QPA_PLATFORM, XDG_SESSION_TYPE, KEL6_KEYS and DBUS_SESSION_BUS_ADDRESS, with WAYLAND_DISPLAY
    // and XDG_RUNTIME_DIR naming this compositor.
    ChildProcess::Options client(const std::vector<std::string>& argv) const;
    // The scene graph as `weston-debug scene-graph` prints it: every view with its surface, e.g.
    // "top-level window 'ＫＥＬ' of kel6".
    std::string sceneGraph() const;
    // weston's own log, for a failing test's message.
    std::string log() const;

private:
    TempDir runtime_;
    std::string socket_ = "kel6-test";
    std::unique_ptr<ChildProcess> weston_;
    bool running_ = false;
};
