// hop4's start-up time and peak memory, measured on the real SDL platform (run with SDL's dummy video and
// audio drivers): the whole Form_Load as the program runs it (single-instance test, settings, display, font
// and sheets, sound device and effects, music synthesizer, opening music) up to the first page of the title
// screen on the display; then the program's peak resident memory after playing one stage (草原２) for
// PLAY_SECONDS. Prints Google Benchmark's JSON, so bench/report.py reads it like the others.
//   hop4_startup PROGRAM_FOLDER [PLAY_SECONDS]
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "game.h"
#include "platform_sdl.h"

namespace {

using Clock = std::chrono::steady_clock;

// Ends the run at the first page shown after the title screen starts (an Esc key in the event queue).
class FirstTitlePage : public hop4::SdlPlatform {
public:
    bool titleStarted = false;
    Clock::time_point firstPage{};
    void present(const hop4::Surface& page) override {
        hop4::SdlPlatform::present(page);
        if (titleStarted && firstPage == Clock::time_point{}) {
            firstPage = Clock::now();
            pushEscape();
        }
    }
    static void pushEscape() {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = SDLK_ESCAPE;
        SDL_PushEvent(&e);
    }
};

class Watch : public hop4::SequenceObserver {
public:
    explicit Watch(FirstTitlePage& p, int frames) : platform(p), framesToPlay(frames) {}
    void onStep(std::string_view step, std::string_view) override {
        if (step == "タイトル画面") platform.titleStarted = true;
    }
    void onFrame() override {
        if (++frames == framesToPlay) FirstTitlePage::pushEscape();
    }
    FirstTitlePage& platform;
    int framesToPlay;
    int frames = 0;
};

long peakResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: hop4_startup PROGRAM_FOLDER [PLAY_SECONDS]\n");
        return 2;
    }
    const std::string folder = argv[1];
    const int playSeconds = argc > 2 ? std::atoi(argv[2]) : 10;

    // Start-up: the whole sequence from the beginning, as `hop4` with no argument runs it.
    const Clock::time_point start = Clock::now();
    double startupMs = -1;
    {
        FirstTitlePage platform;
        hop4::Game form(platform, folder, folder + "/bench-hop4.ini");
        Watch watch(platform, -1);
        form.Observer = &watch;
        hop4::RunGame(form, "");
        if (platform.firstPage != Clock::time_point{})
            startupMs = std::chrono::duration<double, std::milli>(platform.firstPage - start).count();
    }
    // Peak memory: one stage played (the hero runs on unattended) with drawing, sound and music. Should a
    // screen before the play wait for a button, a timer ends the run all the same.
    SDL_InitSubSystem(SDL_INIT_TIMER);
    SDL_AddTimer(
        static_cast<Uint32>(playSeconds + 30) * 1000,
        [](Uint32, void*) -> Uint32 {
            FirstTitlePage::pushEscape();
            return 1000;
        },
        nullptr);
    {
        FirstTitlePage platform;
        hop4::Game form(platform, folder, folder + "/bench-hop4.ini");
        Watch watch(platform, playSeconds * 20);
        form.Observer = &watch;
        hop4::RunGame(form, "草原２");
    }
    const double peakMb = peakResidentKb() / 1024.0;
    std::printf(
        "{\"benchmarks\": [\n"
        "  {\"name\": \"hop4 start-up to the first title page\", \"run_type\": \"iteration\", "
        "\"real_time\": %.1f, \"time_unit\": \"ms\", \"figure\": \"wall time from the start\"},\n"
        "  {\"name\": \"hop4 peak memory (start-up, then %d s of 草原２)\", \"run_type\": \"iteration\", "
        "\"real_time\": %.1f, \"time_unit\": \"MB\", \"figure\": \"peak resident memory (VmHWM)\"}\n]}\n",
        startupMs, playSeconds, peakMb);
    return startupMs < 0 ? 1 : 0;
}
