// What the game needs from the machine it runs on, in one small interface: a millisecond clock,
// the window's key and mouse events (as Windows virtual-key codes, so the game's key tables apply
// unchanged), the joystick, showing a finished 320 x 240 page, the audio device, decoding picture and sound
// files, and the fatal-error path.
//
// Two implementations: SdlPlatform (platform_sdl.h, the real window) and HeadlessPlatform
// (harness.h: a fake clock, scripted events and captured pages for tests and hop4-trace).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "joystick.h"
#include "outcome.h"
#include "surface.h"

namespace hop4 {

class AudioDevice;  // audio_output.h: where the mixed sound goes

// Windows virtual-key codes the game looks at (every other key arrives with its own code).
namespace vk {
constexpr int16_t Escape = 27;
constexpr int16_t Space = 32;
constexpr int16_t Left = 37;
constexpr int16_t Up = 38;
constexpr int16_t Right = 39;
constexpr int16_t Down = 40;
constexpr int16_t R = 82;
constexpr int16_t S = 83;
constexpr int16_t F1 = 112;
}  // namespace vk

// Receives the window's events while the game lets it process them (inside a wait, or at the start of
// a play frame). Game is the one receiver.
class InputSink {
public:
    virtual ~InputSink() = default;
    virtual void onKeyDown(int16_t keyCode, int16_t shift) = 0;
    virtual void onMouseDown(int16_t button, int16_t shift, float x, float y) = 0;
    // A key-down that the keyboard's auto-repeat made while the key stays held: a press like any other
    // unless the sink wants to tell them apart.
    virtual void onKeyRepeat(int16_t keyCode, int16_t shift) { onKeyDown(keyCode, shift); }
    // A key or mouse button came up (only the length of a hold depends on these).
    virtual void onKeyUp(int16_t keyCode) { (void)keyCode; }
    virtual void onMouseUp(int16_t button) { (void)button; }
    // The window was asked to close (window manager, logout): the game ends as with Esc.
    virtual void onCloseRequest() = 0;
};

constexpr int PageWidth = 320;
constexpr int PageHeight = 240;

class Platform {
public:
    virtual ~Platform() = default;

    // Monotonic milliseconds, counted like the system's uptime (never 0 near start, never wraps).
    virtual int64_t tickCount() = 0;
    // The same clock in microseconds (tickCount() is this divided by 1000), for measuring waits finer
    // than a tick.
    virtual int64_t tickCountMicros() = 0;

    // Hands every pending window event to `sink`, in order. When none is pending, waits up to
    // `timeoutMs` for one (0: do not wait). Returns once something was handled or the time is up.
    // The sink may throw (Esc ends the program from inside a handler); events not yet handled stay queued.
    virtual void pumpEvents(int timeoutMs, InputSink& sink) = 0;

    // Joystick 0 for the game's JoystickReader.
    virtual JoystickSource& joystickSource() = 0;

    virtual void setCaption(const std::string& caption) = 0;
    virtual const std::string& caption() const = 0;

    // Takes the screen for the game (full screen, or a window in development mode).
    virtual void openDisplay() = 0;
    virtual bool displayOpen() const = 0;

    // Shows a finished 320 x 240 page (scaled by whole numbers, letterboxed). Does nothing while the
    // display is not open.
    virtual void present(const Surface& page) = 0;

    // The device the game's sound plays on: SDL's default output in the game; in the harness a device
    // that renders as the fake clock advances. Throws (naming the reason) when there is none.
    virtual std::unique_ptr<AudioDevice> openAudioDevice() = 0;

    // A bitmap file's bytes (any depth) as an RGB565 picture, each channel reduced by keeping its top bits as
    // the display does. The game checks the header first; the reason names what the decoder refused.
    virtual Outcome decodeBitmap(std::string_view bytes, Surface& picture) = 0;
    // A WAV file's bytes (PCM of any width, float, ADPCM, any rate and channel count) as interleaved 16-bit
    // frames of `channels` channels at `rate`; refused when it holds more than `longestSeconds` of sound.
    virtual Outcome decodeWave(std::string_view bytes, int rate, int channels, double longestSeconds,
                               std::vector<int16_t>& frames) = 0;

    // Gives the screen back (leaves full screen, closes the window). Safe to call more than once.
    virtual void restoreDisplay() = 0;

    // A failure that ends the program: on stderr always, and in a message box where a display exists.
    virtual void showFatalError(const std::string& message) = 0;

    // Single-instance test: true when this is the only running copy (the claim lasts until exit).
    virtual bool claimSingleInstance() = 0;
    // After a refused claim: says that another copy runs (naming it where it can), and brings that copy's
    // window to the front where the display allows. Touches no file of the game.
    virtual void tellAnotherCopyRuns() = 0;
};

}  // namespace hop4
