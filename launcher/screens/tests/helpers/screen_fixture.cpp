#include "screen_fixture.h"

#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "qt_test_application.h"
#include "sjis.h"

QApplication& testApplication() {
    static QApplication& app = []() -> QApplication& {
        QApplication& a = TestApplication();
        QApplication::setQuitOnLastWindowClosed(false);
        return a;
    }();
    return app;
}

VirtualJoystick::VirtualJoystick() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return;
    SDL_JoystickEventState(SDL_IGNORE);
    index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 4, 0);
    if (index_ >= 0) handle_ = SDL_JoystickOpen(index_);
}

VirtualJoystick::~VirtualJoystick() {
    if (handle_) SDL_JoystickClose(handle_);
    if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

void VirtualJoystick::unplug() {
    if (handle_) SDL_JoystickClose(handle_);
    if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
    handle_ = nullptr;
    index_ = -1;
}

void VirtualJoystick::hold(const std::vector<int>& buttons) {
    for (int b = 0; b < 4; ++b) SDL_JoystickSetVirtualButton(handle_, b, 0);
    for (int b : buttons) SDL_JoystickSetVirtualButton(handle_, b - 1, 1);
}

void writeSjisFile(const std::string& path, const std::vector<std::string>& lines) {
    std::ofstream out(path, std::ios::binary);
    for (const std::string& line : lines) out << sjis::encode(line) << "\r\n";
}

void writePicture(const std::string& path, QColor colour, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    image.save(QString::fromStdString(path));
}

std::vector<std::string> menuLines(const std::string& gtype, int interval, int gcX, int gcY,
                                   const std::vector<TestItem>& items, int gcMax) {
    std::vector<std::string> lines = {
        "[Kel6]",
        "Interval1=" + std::to_string(interval),
        "GType=" + gtype,
        "Kel_Gc_Max=" + std::to_string(gcMax < 0 ? static_cast<int>(items.size()) : gcMax),
        "Kel_Gc_X=" + std::to_string(gcX),
        "Kel_Gc_Y=" + std::to_string(gcY),
        "[HM1.4]"};
    for (size_t i = 0; i < items.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        lines.push_back(n + "_Text=" + items[i].text);
        lines.push_back(n + "_DVC=" + items[i].dvc);
        lines.push_back(n + "_Bmp=" + items[i].bmp);
        lines.push_back(n + "_BmpSet=" + items[i].bmpSet);
    }
    lines.insert(lines.end(), {"[DVC]", "\\1=code_end"});
    return lines;
}

std::vector<std::string> withKeys(std::vector<std::string> lines, const std::vector<std::string>& keys) {
    lines.insert(lines.begin() + 1, keys.begin(), keys.end());
    return lines;
}

ScreenTest::ScreenTest() { testApplication(); }

ScreenTest::~ScreenTest() = default;

std::unique_ptr<MenuDefinition> ScreenTest::loadMenu(const std::vector<std::string>& lines) {
    const std::string path = dir.file("menu.ini");
    writeSjisFile(path, lines);
    auto menu = std::make_unique<MenuDefinition>(platform);
    menu->P_File = path;
    menu->INI_Load();
    return menu;
}

int ScreenTest::runScreen(MenuForm& screen, MenuDefinition& menu, std::vector<std::function<void()>> script,
                          int extraPasses) {
    int passes = 0;
    screen.beforePass = [&] {
        ++passes;
        if (passes <= static_cast<int>(script.size())) {
            script[static_cast<size_t>(passes - 1)]();
        } else if (passes > static_cast<int>(script.size()) + extraPasses) {
            ADD_FAILURE() << "the screen was still waiting after its script";
            screen.close();
        }
    };
    screen.同期(menu);
    screen.beforePass = nullptr;
    return passes;
}

void writeWave(const std::string& path, int rate, int channels, const std::vector<int16_t>& samples) {
    auto u32 = [](std::ofstream& o, uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](std::ofstream& o, uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
    const auto bytes = static_cast<uint32_t>(samples.size() * 2);
    std::ofstream o(path, std::ios::binary);
    o.write("RIFF", 4);
    u32(o, 36 + bytes);
    o.write("WAVEfmt ", 8);
    u32(o, 16);
    u16(o, 1);  // PCM
    u16(o, static_cast<uint16_t>(channels));
    u32(o, static_cast<uint32_t>(rate));
    u32(o, static_cast<uint32_t>(rate * channels * 2));
    u16(o, static_cast<uint16_t>(channels * 2));
    u16(o, 16);
    o.write("data", 4);
    u32(o, bytes);
    o.write(reinterpret_cast<const char*>(samples.data()), static_cast<std::streamsize>(bytes));
}
