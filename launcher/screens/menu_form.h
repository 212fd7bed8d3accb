// The window behaviour the three menu screens share: load (show, let pending events through once, stay
// above all other windows), unload (ClosedFlag), the scanning timer Timer1, and the loop that polls the
// inputs about every 10 ms and sleeps in the event loop in between.
#pragma once
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

#include "menu_scan.h"
#include "menu_screen.h"
#include "menu_speech.h"
#include "screen_services.h"
#include "switch_timing.h"

class MenuDefinition;
class NoticeBand;
class PauseSign;

class MenuForm : public QWidget, public MenuScreen {
    Q_OBJECT
public:
    // Period of one pass of the loop while a joystick is plugged in: a press is seen within this time
    // (plus the pass itself).
    static constexpr int kPollMilliseconds = 10;
    // Period without a joystick: only a joystick being plugged in (and, on the picture menu, a press
    // outside the window) waits for the poll; presses on the window and the scanning timer wake the loop
    // at once.
    static constexpr int kIdlePollMilliseconds = 50;

    explicit MenuForm(ScreenServices& services);
    ~MenuForm() override;

    // The scanning state of the running 同期 (null before 画面設定 has made it); for tests and the view.
    MenuScan* scan() { return scan_.get(); }
    QTimer& Timer1() { return timer1_; }

    // The timer period for a menu's Interval1: 0 and negative values switch the scanning off; values
    // above the old timer's 65535 are kept (a period of minutes is what such a menu asks for).
    static int timerPeriod(int32_t interval1);

    // The acceptance time and the pause of the running 同期 (null before startScanning); for tests.
    const SwitchTiming* timing() const { return timing_.get(); }
    bool pauseSignShown() const;
    // The notice shown at the bottom (why a program did not start); empty when none is shown.
    QString noticeShown() const;

    // Called at the start of every pass, before the inputs are read (tests use it to act "during" 同期).
    std::function<void()> beforePass;

signals:
    void highlightChanged(int item);

protected:
    // Load: ClosedFlag false, show the window, process pending events once, then stay on top.
    void loadWindow(bool maximised);
    // Starts the scanning for `scan`: Timer1 with the menu's Interval1, both flags false; a menu that
    // speaks says the highlighted item. With a pause after the menu appears, Timer1 starts when it ends.
    void startScanning(std::unique_ptr<MenuScan> scan, const MenuDefinition& menu);
    // Runs `pass` every poll period until it returns true or the window is closed.
    void pollLoop(const std::function<bool()>& pass);
    // The part of a pass every screen does first: the joystick (launcher variant of JoyRead).
    void readJoystick();

    // With an acceptance time or a pause (timedSwitches()), the screens read their buttons as held or not
    // instead: what one switch (choose or move on) did since the last poll, all its buttons together.
    struct SwitchReading {
        bool down = false;     // held now
        bool pressed = false;  // a press began since the last poll
    };
    bool timedSwitches() const { return timing_ && timing_->active(); }
    // Joystick button 1 into `choose`, buttons 2 to 4 into `next` (nothing while no joystick is read).
    void readJoystickSwitches(SwitchReading& choose, SwitchReading& next);
    // Sets the flags from this poll's readings through the acceptance time and the pause, shows the pause
    // and the hold, and starts Timer1 when the pause ends.
    void applySwitches(const SwitchReading& choose, const SwitchReading& next);
    // Shows how far the hold of a button has come (0 to 1) on the highlighted item; 0 clears it.
    virtual void showHold(double /*fraction*/) {}
    // Sets DL_Index and plays the sound through the scan; true when an item was chosen.
    bool actOnFlags(MenuDefinition& menu, const std::function<void(int32_t, int32_t)>& moved);

    void closeEvent(QCloseEvent* e) override;

    ScreenServices& services_;
    std::unique_ptr<MenuScan> scan_;
    std::unique_ptr<MenuSpeech> speech_;  // null when the menu is silent
    vb::Flag closedBeforeScan_ = vb::False;

private:
    int64_t now() const { return clock_.elapsed(); }
    void startTimer1();

    QTimer timer1_;
    int timerPeriod_ = 0;
    bool stretchedTick_ = false;  // the running period of Timer1 is one and a half intervals
    bool timerWaitsForPause_ = false;
    std::unique_ptr<SwitchTiming> timing_;
    QElapsedTimer clock_;
    PauseSign* pauseSign_;
    NoticeBand* noticeBand_;
    double holdShown_ = 0;
};
