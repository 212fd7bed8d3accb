#include "platform_sdl.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "audio_sdl.h"
#include "game_error.h"
#include "page_presenter.h"
#include "program_path.h"
#include "running_copy.h"
#include "sdl_joystick_source.h"
#include "sdl_media_decode.h"
#include "virtual_keys.h"
#include "x_error_log.h"

namespace hop4 {

int WindowedScale(const char* value) {
    if (value == nullptr || *value == '\0' || std::string(value) == "0") return 0;
    const int scale = std::atoi(value);
    return scale >= 2 && scale <= 8 ? scale : 3;  // "1" (or "yes") just switches the window on
}

SdlPlatform::SdlPlatform() = default;

SdlPlatform::~SdlPlatform() {
    restoreDisplay();
    joystick_.reset();
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int64_t SdlPlatform::tickCount() {
    // Milliseconds of uptime, as the system's tick count counts them; 64 bits never wrap.
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

int64_t SdlPlatform::tickCountMicros() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

void SdlPlatform::pumpEvents(int timeoutMs, InputSink& sink) {
    if (!videoStarted_) {
        // No window yet: nothing can arrive, so a wait is only a wait.
        if (timeoutMs > 0) SDL_Delay(static_cast<Uint32>(timeoutMs));
        return;
    }
    // A second start asked this copy to come to the front.
    if (TakeRaiseRequest() && window_) SDL_RaiseWindow(window_);
    SDL_Event e;
    int got = timeoutMs > 0 ? SDL_WaitEventTimeout(&e, timeoutMs) : SDL_PollEvent(&e);
    while (got) {
        switch (e.type) {
            case SDL_KEYDOWN:
                if (e.key.repeat) {
                    sink.onKeyRepeat(VirtualKeyFromSdl(e.key.keysym.sym), ShiftStateFromSdl(e.key.keysym.mod));
                } else {
                    sink.onKeyDown(VirtualKeyFromSdl(e.key.keysym.sym), ShiftStateFromSdl(e.key.keysym.mod));
                }
                break;
            case SDL_KEYUP: sink.onKeyUp(VirtualKeyFromSdl(e.key.keysym.sym)); break;
            case SDL_MOUSEBUTTONDOWN:
                sink.onMouseDown(MouseButtonFromSdl(e.button.button), ShiftStateFromSdl(SDL_GetModState()),
                                 static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                break;
            case SDL_MOUSEBUTTONUP: sink.onMouseUp(MouseButtonFromSdl(e.button.button)); break;
            case SDL_QUIT: sink.onCloseRequest(); break;
            case SDL_WINDOWEVENT:
                // A window uncovered or resized shows the last page again.
                if (presenter_ && !lastPage_.empty() &&
                    (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
                    presenter_->Repaint(lastPage_);
                }
                break;
            default: break;
        }
        got = SDL_PollEvent(&e);
    }
}

JoystickSource& SdlPlatform::joystickSource() {
    if (!joystick_) joystick_ = std::make_unique<SdlJoystickSource>();
    return *joystick_;
}

std::string WindowTitle(const std::string& caption) {
    const std::string name = "ころがれポム";
    return caption.empty() ? name : name + " - " + caption;
}

void SdlPlatform::setCaption(const std::string& caption) {
    caption_ = caption;
    if (window_) SDL_SetWindowTitle(window_, WindowTitle(caption_).c_str());
}

void SdlPlatform::showIcon() {
    if (iconFile_.empty()) return;
    SDL_Surface* icon = SDL_LoadBMP(iconFile_.c_str());
    if (!icon) {
        std::fprintf(stderr, "hop4: the window has no icon: %s: %s\n", iconFile_.c_str(), SDL_GetError());
        return;
    }
    SDL_SetColorKey(icon, SDL_TRUE, SDL_MapRGB(icon->format, 0, 0, 0));
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
}

void SdlPlatform::openDisplay() {
    if (window_) return;
    if (!videoStarted_) {
        // The window's class (X11) and application id (Wayland) name the desktop entry, unless the user
        // chose others.
        setenv("SDL_VIDEO_X11_WMCLASS", kDesktopEntryId, 0);
        setenv("SDL_VIDEO_WAYLAND_WMCLASS", kDesktopEntryId, 0);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            throw GameError(std::string("画面を開けません (SDL video): ") + SDL_GetError());
        }
        videoStarted_ = true;
    }
    const int scale = WindowedScale(std::getenv("HOP4_WINDOWED"));
    Uint32 flags = SDL_WINDOW_SHOWN;
    int w = PageWidth, h = PageHeight;
    if (scale > 0) {
        flags |= SDL_WINDOW_RESIZABLE;
        w *= scale;
        h *= scale;
    } else {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS | SDL_WINDOW_SKIP_TASKBAR;
        // The window is made as large as the desktop, so it covers the screen even where no window
        // manager carries out the full-screen request (a bare X server, a kiosk session).
        SDL_DisplayMode desktop;
        if (SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
            w = desktop.w;
            h = desktop.h;
        }
    }
    window_ =
        SDL_CreateWindow(WindowTitle(caption_).c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_) throw GameError(std::string("画面を開けません (window): ") + SDL_GetError());
    try {
        presenter_ = std::make_unique<PagePresenter>(window_, PresentPathOverride(std::getenv("HOP4_PRESENT")));
    } catch (...) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        throw;
    }
    showIcon();
    if (scale == 0) SDL_ShowCursor(SDL_DISABLE);
    // The first picture: black, until the game draws its own.
    presenter_->Clear();
}

void SdlPlatform::present(const Surface& page) {
    if (!presenter_) return;
    lastPage_ = page;
    presenter_->Present(page);
}

std::unique_ptr<AudioDevice> SdlPlatform::openAudioDevice() { return SdlAudioDevice::open(); }

Outcome SdlPlatform::decodeBitmap(std::string_view bytes, Surface& picture) {
    return sdl_media::decodeBitmap(bytes, picture);
}

Outcome SdlPlatform::decodeWave(std::string_view bytes, int rate, int channels, double longestSeconds,
                                std::vector<int16_t>& frames) {
    return sdl_media::decodeWave(bytes, rate, channels, longestSeconds, frames);
}

void SdlPlatform::restoreDisplay() {
    presenter_.reset();
    if (window_) {
        // What SDL still sends to the window while it goes is only logged (x_error_log.h).
        logXErrorsFromNowOn();
        SDL_SetWindowFullscreen(window_, 0);
        SDL_ShowCursor(SDL_ENABLE);
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
}

void SdlPlatform::showFatalError(const std::string& message) {
    std::fprintf(stderr, "hop4: %s\n", message.c_str());
    std::fflush(stderr);
    // A message box only where a screen exists; without one the terminal line above is all there is.
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const bool dummy = driver && std::string(driver) == "dummy";
    const bool screen = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    if (!dummy && screen) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "hop4", message.c_str(), nullptr);
}

bool SdlPlatform::claimSingleInstance() {
    ListenForRaiseRequests();  // before the claim: whoever holds the lock can be woken without dying of it
    if (!instance_) {
        instance_ = std::make_unique<SingleInstanceLock>(SingleInstanceLock::lockPathFor(program::executablePath()));
    }
    return instance_->claim();
}

void SdlPlatform::tellAnotherCopyRuns() {
    const long pid = instance_ ? instance_->holder() : 0;
    if (AskToRaise(pid, program::executablePath())) {
        std::fprintf(stderr, "hop4: もう動いています（プロセス %ld）。その画面を前に出して、こちらは終わります。\n",
                     pid);
    } else if (pid > 0) {
        std::fprintf(stderr, "hop4: もう動いています（プロセス %ld）。こちらは終わります。\n", pid);
    } else {
        std::fprintf(stderr, "hop4: もう動いています。こちらは終わります。\n");
    }
    std::fflush(stderr);
}

}  // namespace hop4
