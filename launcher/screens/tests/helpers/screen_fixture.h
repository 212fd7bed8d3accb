// What the screen tests share: the Qt application, a platform and a sound that record instead of acting,
// SDL's virtual joystick, menu files in a temporary folder, and a way to act "during" a screen's loop.
#pragma once
#include <SDL.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "feedback_sound.h"
#include "launcher_platform.h"
#include "menu_definition.h"
#include "menu_form.h"
#include "mouse_buttons.h"
#include "screen_services.h"
#include "sdl_joystick_source.h"
#include "temp_folder.h"

// The test program's one QApplication (the platform comes from QT_QPA_PLATFORM).
QApplication& testApplication();

class FakePlatform : public LauncherPlatform {
public:
    std::set<int> keysDown;    // what keyIsDown reports (1 = left, 2 = right mouse button)
    std::vector<int> toggles;  // every toggleKey, in order
    int beeps = 0;

    Outcome startProgram(const std::string&) override { return Outcome::done(); }
    Outcome runAndWait(const std::string&, const std::string&) override { return Outcome::done(); }
    void keyStroke(int) override {}
    void toggleKey(int vk) override {
        toggles.push_back(vk);
        if (!keysDown.erase(vk)) keysDown.insert(vk);
    }
    bool keyIsDown(int vk) override { return keysDown.count(vk) > 0; }
    void beep() override { ++beeps; }
    void screenSaverOff() override {}
    void screenSaverOn() override {}
};

class CountingSound : public FeedbackSound {
public:
    int plays = 0;
    void play() override { ++plays; }
};

// A joystick with four buttons on SDL's virtual driver, device 0 for the reader.
class VirtualJoystick {
public:
    VirtualJoystick();
    ~VirtualJoystick();
    // Buttons 1 to 4 held now; every other is released.
    void hold(const std::vector<int>& buttons);
    bool attached() const { return handle_ != nullptr; }
    // The device goes away, as when its cable is pulled.
    void unplug();

private:
    int index_ = -1;
    SDL_Joystick* handle_ = nullptr;
};

using TempDir = TempFolder;

// Writes UTF-8 lines as a Shift-JIS file with CR LF line ends.
void writeSjisFile(const std::string& path, const std::vector<std::string>& lines);
// A 16-bit PCM WAV file: `samples` interleaved for `channels` channels at `rate` frames a second.
void writeWave(const std::string& path, int rate, int channels, const std::vector<int16_t>& samples);
// A small picture file of one colour (format by the name's extension: .bmp, .png, .jpg, .gif).
void writePicture(const std::string& path, QColor colour, QSize size = QSize(40, 30));

// The [Kel6] and [HM1.4] lines of a menu: items given by their texts and command words.
struct TestItem {
    std::string text, dvc, bmp, bmpSet;
};
std::vector<std::string> menuLines(const std::string& gtype, int interval, int gcX, int gcY,
                                   const std::vector<TestItem>& items, int gcMax = -1);
// The same lines with more [Kel6] keys ("Speak=1", "Scan=row"...).
std::vector<std::string> withKeys(std::vector<std::string> lines, const std::vector<std::string>& keys);

class ScreenTest : public testing::Test {
protected:
    ScreenTest();
    ~ScreenTest() override;

    // The menu of `lines`, loaded from a file in the temporary folder.
    std::unique_ptr<MenuDefinition> loadMenu(const std::vector<std::string>& lines);

    // Runs 同期 of `screen`; `script[i]` runs before pass i + 1. A screen still looping after the script
    // (plus `extraPasses`) is closed and the test fails. Returns the number of passes run.
    int runScreen(MenuForm& screen, MenuDefinition& menu, std::vector<std::function<void()>> script,
                  int extraPasses = 3);

    FakePlatform platform;
    CountingSound sound;
    VirtualJoystick joystick;
    SdlJoystickSource source;
    JoystickReader reader{source};
    MouseButtonRecord mouse;
    ScreenServices services{platform, reader, sound, mouse};
    TempDir dir;
};
