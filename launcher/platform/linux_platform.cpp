#include "linux_platform.h"

#include "key_control.h"
#include "program_start.h"
#include "screen_saver.h"
#include "system_beep.h"

void LinuxPlatform::startProgram(const std::string& commandLine) { program_start::startDetached(commandLine); }

void LinuxPlatform::runAndWait(const std::string& program, const std::string& arguments) {
    EXErun::RunAndWait(program, arguments);
}

void LinuxPlatform::keyStroke(int vk) { M_KeyCon::KeyStroke(vk); }

void LinuxPlatform::toggleKey(int vk) { M_KeyCon::ToggleKey(vk); }

bool LinuxPlatform::keyIsDown(int vk) {
    if (vk < 0 || vk > 255) return false;
    return M_KeyCon::KeyIsDown(static_cast<int16_t>(vk)) != vb::False;
}

void LinuxPlatform::beep() { system_beep::Beep(); }

void LinuxPlatform::screenSaverOff() { screen_saver::TurnOff(); }

void LinuxPlatform::screenSaverOn() { screen_saver::TurnOn(); }
