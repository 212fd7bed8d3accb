// A virtual keyboard on /dev/uinput: key events through the kernel's input layer, which X and Wayland
// programs receive alike, sent by Windows virtual-key code (virtual_key_table.h). No key map can be read
// back from the device, so the keyboard keeps its own record of the keys it holds down.
#pragma once
#include <chrono>
#include <cstdint>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace uinput {

// What a uinput descriptor needs before key events can be written to it: the keys declared and the
// device created. Behind an interface so that tests can take the events from a pipe without a kernel
// device.
class DeviceSetup {
public:
    virtual ~DeviceSetup() = default;
    // Declares `keys` (input event codes) and creates the device. False, with errno set, when the
    // descriptor refuses.
    virtual bool create(int fd, const std::vector<uint16_t>& keys) = 0;
    // Removes the device again (the kernel lets go of the keys it holds).
    virtual void destroy(int fd) = 0;
};

// The kernel's uinput requests.
class KernelDeviceSetup : public DeviceSetup {
public:
    bool create(int fd, const std::vector<uint16_t>& keys) override;
    void destroy(int fd) override;
};

}  // namespace uinput

class VirtualKeyboard {
public:
    // The device the launcher opens.
    static constexpr const char* kDevicePath = "/dev/uinput";
    // How long a new device is left alone before its first event, so that the desktop has taken it up
    // by then (events sent earlier are lost).
    static constexpr std::chrono::milliseconds kSettle{300};

    // Opens `path` and creates the keyboard. When that fails: one line on `err` saying what to do, and
    // nullptr (the key strokes are then skipped).
    static std::unique_ptr<VirtualKeyboard> open(const std::string& path, std::ostream& err);

    // A keyboard writing to `fd` (owned: closed at the end) once `setup` has created the device on it;
    // created() is false when it refused.
    VirtualKeyboard(int fd, std::unique_ptr<uinput::DeviceSetup> setup, std::chrono::milliseconds settle);
    ~VirtualKeyboard();
    VirtualKeyboard(const VirtualKeyboard&) = delete;
    VirtualKeyboard& operator=(const VirtualKeyboard&) = delete;

    bool created() const { return created_; }

    // One key stroke: down, then up. Nothing when the code has no key on the virtual keyboard.
    void keyStroke(int vk);
    // A latch: releases the code's keys that this keyboard holds, else presses the code's key and leaves
    // it down. 16 (Shift) is released whichever Shift key holds it.
    void toggleKey(int vk);
    // Whether this keyboard holds the code's key down (16: either Shift key; 160: the left one).
    bool keyIsDown(int vk) const;

private:
    // One key event and the report that completes it.
    void send(uint16_t key, bool down);

    int fd_;
    std::unique_ptr<uinput::DeviceSetup> setup_;
    bool created_ = false;
    std::chrono::steady_clock::time_point readyAt_;
    std::set<uint16_t> held_;
};
