// The game's real window on SDL2: full screen on the desktop (the desktop's mode is never changed, so
// giving the display back is leaving full screen), or an ordinary window for development when the
// environment variable HOP4_WINDOWED is set to anything but "0" or "" (its value "2" to "8" is the
// scale of the window; any other value, "1" for instance, gives 3: a 960 x 720 window).
#pragma once
#include <memory>
#include <string>

#include "platform.h"
#include "single_instance.h"

struct SDL_Window;

namespace hop4 {

class PagePresenter;

class SdlPlatform : public Platform {
public:
    SdlPlatform();
    ~SdlPlatform() override;

    int64_t tickCount() override;
    int64_t tickCountMicros() override;
    void pumpEvents(int timeoutMs, InputSink& sink) override;
    JoystickSource& joystickSource() override;
    void setCaption(const std::string& caption) override;
    const std::string& caption() const override { return caption_; }
    void openDisplay() override;
    bool displayOpen() const override { return window_ != nullptr; }
    void present(const Surface& page) override;
    std::unique_ptr<AudioDevice> openAudioDevice() override;
    Outcome decodeBitmap(std::string_view bytes, Surface& picture) override;
    Outcome decodeWave(std::string_view bytes, int rate, int channels, double longestSeconds,
                       std::vector<int16_t>& frames) override;
    void restoreDisplay() override;
    void showFatalError(const std::string& message) override;
    bool claimSingleInstance() override;
    void tellAnotherCopyRuns() override;

    // The window's icon: a BMP whose black is transparent (the data folder's hop4-icon.bmp).
    void setIconFile(const std::string& path) { iconFile_ = path; }

private:
    void showIcon();

    std::string caption_;
    std::string iconFile_;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<PagePresenter> presenter_;
    Surface lastPage_;  // shown again when the window is uncovered
    std::unique_ptr<JoystickSource> joystick_;
    std::unique_ptr<SingleInstanceLock> instance_;
    bool videoStarted_ = false;
};

// Window scale for development, from the value of HOP4_WINDOWED (nullptr: 0 = full screen).
int WindowedScale(const char* value);

// The window's title: the game's name, then the caption the game gives (the stage in play).
std::string WindowTitle(const std::string& caption);

// The id of the game's desktop entry, which its window carries as its X11 class and Wayland application id.
inline constexpr const char* kDesktopEntryId = "org.hop4suite.hop4";

}  // namespace hop4
