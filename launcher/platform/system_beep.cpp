#include "system_beep.h"

#include <SDL.h>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "x11_connection.h"

namespace system_beep {

namespace {

// A 150 ms tone of 880 Hz with soft edges, queued on the sound device; the device stays open for
// later beeps so that playing never waits. No sound device: silence.
class Tone {
public:
    Tone() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
        SDL_AudioSpec want{}, have{};
        want.freq = 22050;
        want.format = AUDIO_S16SYS;
        want.channels = 1;
        want.samples = 1024;
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (device_ == 0) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return;
        }
        const int n = want.freq * 150 / 1000;
        const int edge = want.freq * 10 / 1000;
        samples_.resize(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            double envelope = std::min({1.0, i / double(edge), (n - i) / double(edge)});
            samples_[static_cast<size_t>(i)] =
                static_cast<int16_t>(9000.0 * envelope * std::sin(2.0 * M_PI * 880.0 * i / want.freq));
        }
        SDL_PauseAudioDevice(device_, 0);
    }
    ~Tone() {
        if (device_ != 0) {
            SDL_CloseAudioDevice(device_);
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
    void play() {
        if (device_ == 0) return;
        SDL_QueueAudio(device_, samples_.data(), static_cast<Uint32>(samples_.size() * sizeof(int16_t)));
    }

private:
    SDL_AudioDeviceID device_ = 0;
    std::vector<int16_t> samples_;
};

}  // namespace

void Beep() {
    if (Display* dpy = x11::display()) {
        if (!XkbBell(dpy, None, 0, None)) XBell(dpy, 0);
        XFlush(dpy);
        return;
    }
    static Tone tone;
    tone.play();
}

}  // namespace system_beep
