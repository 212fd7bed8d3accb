// makeMenuScreenFactory for the kel6 program: one Qt application, one joystick reader, one feedback sound
// and one mouse-button record for the program's life; a new window per cycle.
#include "screen_factory.h"

#include <SDL.h>

#include <QtGui/qguiapplication_platform.h>
#include <QApplication>
#include <QGuiApplication>
#include <cstdlib>
#include <iostream>
#include <string>

#include "desktop_identity.h"
#include "feedback_sound.h"
#include "launcher_platform.h"
#include "mouse_buttons.h"
#include "picture_screen.h"
#include "qt_translations.h"
#include "screen_services.h"
#include "sdl_joystick_source.h"
#include "speech_dispatcher_speaker.h"
#include "terminal_menu.h"
#include "text_menu.h"
#include "voice_sound.h"
// xcb last: its names would clash with the headers above.
#include <xcb/xcb.h>

bool windowsCanBeShown() {
    auto value = [](const char* name) {
        const char* v = std::getenv(name);
        return std::string(v ? v : "");
    };
    const std::string platform = value("QT_QPA_PLATFORM");
    if (!platform.empty()) return platform != "offscreen";  // offscreen windows would never be seen
    return !value("DISPLAY").empty() || !value("WAYLAND_DISPLAY").empty();
}

namespace {

class TerminalMenuFactory : public MenuScreenFactory {
public:
    std::unique_ptr<MenuScreen> create(MenuScreenKind) override {
        return std::make_unique<TerminalMenu>(std::cin, std::cout);
    }
};

// SDL for the joystick and the sound only: no video, no signal handlers of its own (Ctrl+C and kill
// keep ending the launcher), joystick state read by polling rather than queued as events nobody takes.
struct SdlSubsystems {
    SdlSubsystems() {
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0) SDL_JoystickEventState(SDL_IGNORE);
    }
    ~SdlSubsystems() { SDL_Quit(); }
};

class QtMenuScreenFactory : public MenuScreenFactory {
public:
    QtMenuScreenFactory(int& argc, char** argv, LauncherPlatform& platform)
        : app_(argc, argv),
          reader_(source_),
          sound_(feedbackSoundPath(), [&platform] { platform.beep(); }),
          services_{platform, reader_, sound_, mouse_} {
        QApplication::setQuitOnLastWindowClosed(false);
        desktop_identity::present("kel6");
        qt_translations::installForUsersLocale();
        services_.joystickPresent = [] { return SDL_NumJoysticks() > 0; };
        services_.speaker = &speaker_;
        services_.voicePlayer = &voices_;
    }

    std::unique_ptr<MenuScreen> create(MenuScreenKind kind) override {
        switch (kind) {
            case MenuScreenKind::TextGrid: return std::make_unique<TextGridScreen>(services_);
            case MenuScreenKind::LargeText: return std::make_unique<LargeTextScreen>(services_);
            case MenuScreenKind::Pictures: break;
        }
        return std::make_unique<PictureScreen>(services_);
    }

    // The window of the cycle has been released: its removal reaches the X server before the block runs,
    // so the block's key strokes go to the window under it, not to the closing menu.
    void screenReleased() override {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        if (auto* x11 = app_.nativeInterface<QNativeInterface::QX11Application>()) {
            xcb_connection_t* c = x11->connection();
            std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));  // a round trip
        }
    }

private:
    SdlSubsystems sdl_;  // first in, last out
    QApplication app_;
    SdlJoystickSource source_;
    JoystickReader reader_;
    SdlFeedbackSound sound_;
    MouseButtonRecord mouse_;
    SpeechDispatcherSpeaker speaker_;  // connects at the first menu that speaks
    SdlVoiceSound voices_;             // opens its device at the first voice
    ScreenServices services_;
};

}  // namespace

std::unique_ptr<MenuScreenFactory> makeMenuScreenFactory(int& argc, char** argv, LauncherPlatform& platform) {
    if (!windowsCanBeShown()) {
        std::cerr << "kel6: no display to show the menu on: the menu is shown on the terminal\n";
        return std::make_unique<TerminalMenuFactory>();
    }
    return std::make_unique<QtMenuScreenFactory>(argc, argv, platform);
}
