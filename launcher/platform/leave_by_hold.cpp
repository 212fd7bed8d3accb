#include "leave_by_hold.h"

#include <SDL.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <sstream>
#include <vector>

#include "child_reaper.h"
#include "leave_hold.h"
#include "termination.h"
#include "unique_fd.h"

namespace leave_by_hold {

namespace {

// The joystick is polled as the menus poll it without one plugged in: a hold of seconds needs no finer step.
constexpr int kJoystickPollMs = 50;

int64_t nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Readable once the child has ended; invalid on kernels before 5.3 (the loop then polls for the end).
UniqueFd processDescriptor(pid_t pid) { return UniqueFd(static_cast<int>(::syscall(SYS_pidfd_open, pid, 0))); }

// Reaps the child if it has ended: true with its status, or true with -1 when it is not ours to reap any more.
bool reaped(pid_t pid, int& status) {
    for (;;) {
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid) return true;
        if (r == 0) return false;
        if (errno == EINTR) continue;
        status = -1;
        return true;
    }
}

// Waits up to `limitMs` for the child's end.
bool reapedWithin(pid_t pid, const UniqueFd& pidfd, int limitMs, int& status) {
    const int64_t end = nowMs() + limitMs;
    for (;;) {
        if (reaped(pid, status)) return true;
        const int64_t left = end - nowMs();
        if (left <= 0) return false;
        if (pidfd) {
            pollfd p{pidfd.get(), POLLIN, 0};
            ::poll(&p, 1, static_cast<int>(left));
        } else {
            ::usleep(static_cast<useconds_t>(std::min<int64_t>(left, 10) * 1000));
        }
    }
}

// SIGTERM, then SIGKILL when the program is still there after kGraceMs; reaped either way.
int endChild(pid_t pid, const UniqueFd& pidfd) {
    int status = -1;
    ::kill(pid, SIGTERM);
    if (reapedWithin(pid, pidfd, kGraceMs, status)) return status;
    ::kill(pid, SIGKILL);
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return status;
}

}  // namespace

Switches::Switches(std::ostream& err) {
    // Where the launcher has not started SDL itself (the terminal menu), SDL must leave its signals alone.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    joystickDownAtStart = joystickDown();
    std::ostringstream why;
    pointer_ = PointerButtonWatch::open(why);
    static bool told = false;
    if (!pointer_ && !told) {
        err << "kel6: LeaveHold: the pointer's buttons cannot be watched while a program runs (" << why.str()
            << "); a hold of joystick button 1 still ends it\n";
        told = true;
    }
}

bool Switches::joystickDown() {
    JoyInfoRecord info;
    return joystick_.position(0, info) == 0 && (info.wButtons & 1u) != 0;
}

WaitResult waitForExitOrHold(pid_t pid, int64_t holdMs, Switches& switches) {
    LeaveHold hold(holdMs);
    bool joystickWasDown = switches.joystickDownAtStart;
    hold.atStart(LeaveHold::Switch::Joystick, joystickWasDown);
    PointerButtonWatch* pointer = switches.pointer();
    if (pointer) hold.atStart(LeaveHold::Switch::Pointer, pointer->downAtStart());
    const UniqueFd pidfd = processDescriptor(pid);

    for (;;) {
        int status = -1;
        if (reaped(pid, status)) return {End::Ended, status};
        if (termination::requested()) {
            child_reaper::adopt(pid);
            return {End::LauncherEnding, -1};
        }
        if (hold.heldLongEnough(nowMs())) return {End::EndedByHold, endChild(pid, pidfd)};

        int timeout = kJoystickPollMs;
        if (const int64_t left = hold.msLeft(nowMs()); left >= 0)
            timeout = static_cast<int>(std::min<int64_t>(left, timeout));
        std::vector<pollfd> watched = {{termination::wakeDescriptor(), POLLIN, 0}};
        if (pidfd) watched.push_back({pidfd.get(), POLLIN, 0});
        if (pointer) watched.push_back({pointer->descriptor(), POLLIN, 0});
        ::poll(watched.data(), watched.size(), timeout);

        if (pointer) {
            pointer->readEvents([&](bool down) {
                if (down) {
                    hold.pressed(LeaveHold::Switch::Pointer, nowMs());
                } else {
                    hold.released(LeaveHold::Switch::Pointer);
                }
            });
        }
        // A joystick that cannot be read counts as let go, so an unplugged one cannot finish a hold.
        const bool joystickDown = switches.joystickDown();
        if (joystickDown && !joystickWasDown) hold.pressed(LeaveHold::Switch::Joystick, nowMs());
        if (!joystickDown && joystickWasDown) hold.released(LeaveHold::Switch::Joystick);
        joystickWasDown = joystickDown;
    }
}

}  // namespace leave_by_hold
