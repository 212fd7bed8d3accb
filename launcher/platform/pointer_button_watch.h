// The pointer's left button, wherever the pointer is and whichever window has the focus: XInput 2 raw button
// events on the root window, on a connection of the watch's own. Raw events reach every client that asks for them,
// even while another program grabs the pointer. On Wayland an X client sees the pointer only while it lies over an
// X window, so a hold on a Wayland program's window is not seen.
#pragma once
#include <functional>
#include <memory>
#include <ostream>
#include <set>

typedef struct _XDisplay Display;

class PointerButtonWatch {
public:
    // Connects to $DISPLAY and asks for the raw button events; nullptr (and why, on `err`) when there is no X
    // display or it lacks XInput 2.
    static std::unique_ptr<PointerButtonWatch> open(std::ostream& err);
    ~PointerButtonWatch();
    PointerButtonWatch(const PointerButtonWatch&) = delete;
    PointerButtonWatch& operator=(const PointerButtonWatch&) = delete;

    // Whether the left button was down as the watch began.
    bool downAtStart() const { return heldAtStart_; }
    // Readable when events have come.
    int descriptor() const;
    // Takes the events that have come: `changed(down)` each time the left button, of any pointer device, goes
    // down (none was down) or up (none is down any more).
    void readEvents(const std::function<void(bool down)>& changed);

private:
    PointerButtonWatch(Display* display, int opcode);
    bool down() const { return heldAtStart_ || !devicesDown_.empty(); }

    Display* display_;
    int opcode_;                 // XInput's major opcode, which its events carry
    bool heldAtStart_ = false;   // down when the watch began, by a device not known
    std::set<int> devicesDown_;  // pointer devices whose left button is down
};
