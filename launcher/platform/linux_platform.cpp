#include "linux_platform.h"

#include <unistd.h>

#include <iostream>

#include "focus_handover.h"

#include "key_control.h"
#include "leave_by_hold.h"
#include "program_start.h"
#include "screen_saver.h"
#include "session_inhibit.h"
#include "system_beep.h"
#include "virtual_keyboard.h"
#include "x11_connection.h"

namespace {

bool isMouseButton(int vk) { return vk == 1 || vk == 2 || vk == 4 || vk == 5 || vk == 6; }

}  // namespace

LinuxPlatform::LinuxPlatform() : LinuxPlatform(keyBackendOfThisSession()) {}

LinuxPlatform::LinuxPlatform(KeyBackend keys) : keys_(keys) {
    if (keys_ == KeyBackend::VirtualKeyboard) {
        keyboard_ = VirtualKeyboard::open(VirtualKeyboard::kDevicePath, std::cerr);
    }
}

LinuxPlatform::LinuxPlatform(std::unique_ptr<VirtualKeyboard> keyboard)
    : keys_(KeyBackend::VirtualKeyboard), keyboard_(std::move(keyboard)) {}

LinuxPlatform::~LinuxPlatform() = default;

Outcome LinuxPlatform::startProgram(const std::string& commandLine) {
    pid_t pid = -1;
    return program_start::startDetached(commandLine, &pid);
}

Outcome LinuxPlatform::runAndWait(const std::string& program, const std::string& arguments) {
    if (leaveHoldMs_ <= 0) return EXErun::RunAndWait(program, arguments);
    leave_by_hold::Switches switches(std::cerr);  // before the start: a button held now chose the program
    pid_t pid = -1;
    Outcome started = EXErun::StartInProgramFolder(program, arguments, &pid);
    if (!started) return started;
    if (leave_by_hold::waitForExitOrHold(pid, leaveHoldMs_, switches).end == leave_by_hold::End::EndedByHold) {
        std::cerr << "kel6: " << program << " was ended: the switch was held for " << leaveHoldMs_ << " ms (LeaveHold)"
                  << std::endl;
    }
    return started;
}

void LinuxPlatform::keyStroke(int vk) {
    if (keys_ == KeyBackend::XTest) {
        M_KeyCon::KeyStroke(vk);
    } else if (keyboard_) {
        keyboard_->keyStroke(vk);
    }
}

void LinuxPlatform::toggleKey(int vk) {
    if (keys_ == KeyBackend::XTest) {
        M_KeyCon::ToggleKey(vk);
    } else if (keyboard_) {
        keyboard_->toggleKey(vk);
    }
}

bool LinuxPlatform::keyIsDown(int vk) {
    if (vk < 0 || vk > 255) return false;
    // The virtual keyboard knows the keys it holds itself; the pointer's buttons are X's to tell.
    if (keys_ == KeyBackend::VirtualKeyboard && !isMouseButton(vk)) return keyboard_ && keyboard_->keyIsDown(vk);
    return M_KeyCon::KeyIsDown(static_cast<int16_t>(vk)) != vb::False;
}

void LinuxPlatform::beep() { system_beep::Beep(); }

void LinuxPlatform::screenSaverOff() {
    screen_saver::TurnOff();
    session_inhibit::Hold();
}

void LinuxPlatform::screenSaverOn() {
    screen_saver::TurnOn();
    session_inhibit::Release();
}

void LinuxPlatform::menuHidden() {
    // The virtual keyboard's keys go where the compositor has put the focus: it hands the focus on itself.
    if (keys_ == KeyBackend::XTest) focus_handover::GiveFocusAway(x11::display(), ::getpid());
}
