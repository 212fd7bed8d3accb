// Press-to-choice latency of a menu screen with SDL's virtual joystick: another thread presses button 1
// at a random moment while the text menu waits; the time from the press to the return of 同期 (the
// item chosen, the sound started) is measured over many presses. Prints median, 95th percentile, max.
//   kel6_press_latency [PRESSES] [--speak] [--accept MS]    (Qt's offscreen platform unless a display is named)
// --speak: the menu has Speak=1 and its texts go to the speech service (SPEECHD_ADDRESS, else the user's
// own, started when it is not running), as in the program.
// --accept MS: the menu has Accept=MS; the button is held until the choice, and what is printed is the time
// beyond the acceptance time (the choice should come within one poll of it).
#include <SDL.h>

#include <QApplication>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "menu_definition.h"
#include "screen_services.h"
#include "sdl_joystick_source.h"
#include "speech_dispatcher_speaker.h"
#include "text_menu.h"

namespace {

using Clock = std::chrono::steady_clock;

class SilentSound : public FeedbackSound {
public:
    void play() override {}
};

std::string writeMenu(bool speak, int acceptMs) {
    const auto path = std::filesystem::temp_directory_path() / "kel6_press_latency.ini";
    std::ofstream out(path, std::ios::binary);
    out << "[Kel6]\r\nInterval1=0\r\nGType=Gx\r\nKel_Gc_Max=6\r\nKel_Gc_X=3\r\nKel_Gc_Y=2\r\n";
    if (speak) out << "Speak=1\r\n";
    if (acceptMs > 0) out << "Accept=" << acceptMs << "\r\n";
    out << "[HM1.4]\r\n";
    for (int n = 1; n <= 6; ++n) out << n << "_Text=item " << n << "\r\n" << n << "_DVC=*i" << n << "\r\n";
    out << "[DVC]\r\n\\1=code_end\r\n";
    return path.string();
}

}  // namespace

int main(int argc, char** argv) {
    int presses = 50;
    bool speak = false;
    int acceptMs = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--speak") {
            speak = true;
        } else if (std::string(argv[i]) == "--accept" && i + 1 < argc) {
            acceptMs = std::max(0, std::atoi(argv[++i]));
        } else {
            presses = std::max(1, std::atoi(argv[i]));
        }
    }
    if (!std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0)
        return std::fprintf(stderr, "no SDL joystick: %s\n", SDL_GetError()), 1;
    SDL_JoystickEventState(SDL_IGNORE);
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 4, 0);
    SDL_Joystick* handle = SDL_JoystickOpen(index);
    if (!handle) return std::fprintf(stderr, "no virtual joystick: %s\n", SDL_GetError()), 1;

    QApplication app(argc, argv);
    const std::string menuPath = writeMenu(speak, acceptMs);
    SdlJoystickSource source;
    JoystickReader reader(source);
    SilentSound sound;
    MouseButtonRecord mouse;
    ScreenServices services{NoEffectsPlatform::instance(), reader, sound, mouse};
    services.joystickPresent = [] { return SDL_NumJoysticks() > 0; };  // as in the program
    SpeechDispatcherSpeaker speaker;
    if (speak) services.speaker = &speaker;
    std::mt19937 random(12345);

    std::vector<double> latencies;
    for (int i = 0; i < presses; ++i) {
        MenuDefinition menu;
        menu.P_File = menuPath;
        menu.INI_Load();
        TextGridScreen screen(services);
        std::atomic<int64_t> pressedAt{0};
        std::atomic<bool> looping{false};
        screen.beforePass = [&] { looping = true; };
        const int delayMs = 5 + static_cast<int>(random() % 40);
        std::thread presser([&] {
            // The press comes while the menu waits, at a random moment of the poll period.
            while (!looping) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
            pressedAt = Clock::now().time_since_epoch().count();
            SDL_JoystickSetVirtualButton(handle, 0, 1);
        });
        screen.同期(menu);
        const int64_t chosenAt = Clock::now().time_since_epoch().count();
        presser.join();
        SDL_JoystickSetVirtualButton(handle, 0, 0);
        reader.JoyRead();  // the release is seen before the next screen
        latencies.push_back(std::chrono::duration<double, std::milli>(Clock::duration(chosenAt - pressedAt)).count() -
                            acceptMs);
    }
    std::sort(latencies.begin(), latencies.end());
    auto at = [&](double q) {
        return latencies[std::min(latencies.size() - 1, static_cast<size_t>(q * latencies.size()))];
    };
    const std::string beyond = acceptMs > 0 ? " beyond Accept=" + std::to_string(acceptMs) + " ms" : "";
    std::printf("press-to-choice latency%s%s over %d presses: median %.2f ms, 95th percentile %.2f ms, max %.2f ms\n",
                speak ? " with speech" : "", beyond.c_str(), presses, at(0.5), at(0.95), latencies.back());
    SDL_JoystickClose(handle);
    SDL_JoystickDetachVirtual(index);
    SDL_Quit();
    return 0;
}
