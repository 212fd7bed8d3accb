#include "virtual_keyboard.h"

#include <fcntl.h>
#include <linux/uinput.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "virtual_key_table.h"

namespace uinput {

bool KernelDeviceSetup::create(int fd, const std::vector<uint16_t>& keys) {
    if (::ioctl(fd, UI_SET_EVBIT, EV_KEY) < 0) return false;
    for (uint16_t key : keys) {
        if (::ioctl(fd, UI_SET_KEYBIT, key) < 0) return false;
    }
    // No EV_REP: a latched Shift stays one press, not a stream of repeats.
    uinput_setup setup{};
    setup.id.bustype = BUS_VIRTUAL;
    std::strncpy(setup.name, "kel6 virtual keyboard", UINPUT_MAX_NAME_SIZE - 1);
    if (::ioctl(fd, UI_DEV_SETUP, &setup) < 0) return false;
    return ::ioctl(fd, UI_DEV_CREATE) == 0;
}

void KernelDeviceSetup::destroy(int fd) { ::ioctl(fd, UI_DEV_DESTROY); }

}  // namespace uinput

namespace {

// Every key of the virtual-key table, so that the desktop sees a full keyboard.
std::vector<uint16_t> tableKeys() {
    std::set<uint16_t> keys;
    for (int code = 0; code <= 255; ++code) {
        if (uint16_t key = vk::inputCodeFor(code)) keys.insert(key);
    }
    return {keys.begin(), keys.end()};
}

const char* const kAdvice =
    ": key strokes are left out. Install the udev rule 70-kel6-uinput.rules (\"Running on a desktop\" in "
    "docs/desktop.md, installed in /usr/share/doc/kel6/README.md.gz), or on an X session start kel6 with "
    "KEL6_KEYS=xtest\n";

}  // namespace

std::unique_ptr<VirtualKeyboard> VirtualKeyboard::open(const std::string& path, std::ostream& err) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        err << "kel6: cannot open " << path << " for the virtual keyboard (" << std::strerror(errno) << ")" << kAdvice;
        return nullptr;
    }
    auto keyboard = std::make_unique<VirtualKeyboard>(fd, std::make_unique<uinput::KernelDeviceSetup>(), kSettle);
    if (!keyboard->created()) {
        err << "kel6: " << path << " does not make a virtual keyboard (" << std::strerror(errno) << ")" << kAdvice;
        return nullptr;
    }
    return keyboard;
}

VirtualKeyboard::VirtualKeyboard(int fd, std::unique_ptr<uinput::DeviceSetup> setup, std::chrono::milliseconds settle)
    : fd_(fd), setup_(std::move(setup)) {
    created_ = setup_->create(fd_, tableKeys());
    readyAt_ = std::chrono::steady_clock::now() + settle;
}

VirtualKeyboard::~VirtualKeyboard() {
    if (created_) setup_->destroy(fd_);
    ::close(fd_);
}

void VirtualKeyboard::send(uint16_t key, bool down) {
    if (!created_) return;
    // The record follows every event: a stroke of a latched key lets it up, as on a real keyboard.
    if (down) {
        held_.insert(key);
    } else {
        held_.erase(key);
    }
    std::this_thread::sleep_until(readyAt_);
    input_event events[2]{};  // the kernel stamps the time itself
    events[0].type = EV_KEY;
    events[0].code = key;
    events[0].value = down ? 1 : 0;
    events[1].type = EV_SYN;
    events[1].code = SYN_REPORT;
    const char* bytes = reinterpret_cast<const char*>(events);
    size_t left = sizeof events;
    while (left > 0) {
        ssize_t n = ::write(fd_, bytes, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;  // the device has gone: the key is lost, the block goes on
        bytes += n;
        left -= static_cast<size_t>(n);
    }
}

void VirtualKeyboard::keyStroke(int vk) {
    const uint16_t key = vk::inputCodeFor(vk);
    if (!key) return;
    send(key, true);
    send(key, false);
}

void VirtualKeyboard::toggleKey(int vk) {
    bool released = false;
    for (uint16_t key : vk::inputCodesHeldAs(vk)) {
        if (held_.count(key)) {
            send(key, false);
            released = true;
        }
    }
    if (released) return;
    if (const uint16_t key = vk::inputCodeFor(vk)) send(key, true);
}

bool VirtualKeyboard::keyIsDown(int vk) const {
    for (uint16_t key : vk::inputCodesHeldAs(vk)) {
        if (held_.count(key)) return true;
    }
    return false;
}
