#include "menu_form.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <climits>

#include "menu_definition.h"
#include "notice_band.h"
#include "pause_sign.h"
#include "termination.h"

MenuForm::MenuForm(ScreenServices& services)
    : QWidget(nullptr), services_(services), pauseSign_(new PauseSign(this)), noticeBand_(new NoticeBand(this)) {
    // A caption and a close button: no maximise or minimise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowSystemMenuHint);
    timer1_.setTimerType(Qt::PreciseTimer);
    connect(&timer1_, &QTimer::timeout, this, [this] {
        if (stretchedTick_) {
            stretchedTick_ = false;
            timer1_.start(timerPeriod_);  // back to the plain interval from this tick on
        }
        // The automatic scanning; it waits while the choose button is being held, so the hold chooses the
        // item it began on.
        if (timing_ && timing_->holding(SwitchTiming::Switch::Choose)) return;
        if (scan_) scan_->NextFlag = vb::True;
    });
    clock_.start();
}

MenuForm::~MenuForm() = default;

int MenuForm::timerPeriod(int32_t interval1) { return interval1 <= 0 ? 0 : interval1; }

bool MenuForm::pauseSignShown() const { return pauseSign_->isVisible(); }

QString MenuForm::noticeShown() const { return noticeBand_->isVisible() ? noticeBand_->text() : QString(); }

void MenuForm::loadWindow(bool maximised) {
    closedBeforeScan_ = vb::False;
    if (maximised) {
        // Full screen under a window manager (no title bar, no panels over it); without one nothing carries
        // out that request, so the window is given the screen's size as well.
        if (QScreen* s = QGuiApplication::primaryScreen()) setGeometry(s->geometry());
        showFullScreen();
    } else {
        show();
    }
    QCoreApplication::processEvents();
    if (QWindow* w = windowHandle()) w->setFlag(Qt::WindowStaysOnTopHint, true);
    activateWindow();
}

void MenuForm::startTimer1() {
    timer1_.stop();
    stretchedTick_ = false;
    if (timerPeriod_ > 0) {
        timer1_.setInterval(timerPeriod_);
        timer1_.start();
    }
}

void MenuForm::startScanning(std::unique_ptr<MenuScan> scan, const MenuDefinition& menu) {
    scan_ = std::move(scan);
    scan_->ClosedFlag = closedBeforeScan_;
    timerPeriod_ = timerPeriod(menu.Kel_Interval1);
    timing_ = std::make_unique<SwitchTiming>(menu.Kel_Accept, menu.Kel_Pause);
    timing_->start(now());
    // The highlight does not move on before the menu listens.
    timerWaitsForPause_ = !timing_->listening(now());
    if (timerWaitsForPause_) {
        timer1_.stop();
        pauseSign_->setLeft(timing_->pauseLeft(now()));
    } else {
        startTimer1();
    }
    scan_->ChooseFlag = vb::False;
    scan_->NextFlag = vb::False;
    noticeBand_->showNotice(QString::fromStdString(menu.Notice));
    services_.sound.prepare();
    speech_ = MenuSpeech::forMenu(menu, services_.speaker, services_.voicePlayer);
    if (speech_) speech_->highlighted(scan_->highlighted());
}

void MenuForm::pollLoop(const std::function<bool()>& pass) {
    // The poll timer wakes the event loop; in between the thread sleeps until an event arrives.
    QTimer poll;
    poll.setTimerType(Qt::PreciseTimer);
    poll.start(kPollMilliseconds);
    while (!scan_->ClosedFlag) {
        // Asked to end from outside: the menu closes without a choice and the launcher stops.
        if (termination::requested()) return;
        if (beforePass) beforePass();
        if (pass()) return;
        const bool joystick = !services_.joystickPresent || services_.joystickPresent();
        // While the pause runs or a hold fills up, the loop polls often: the sign and the fill move, and
        // the press counts within a poll of its acceptance time.
        const bool timedWait = timing_ && (timerWaitsForPause_ || timing_->holding(SwitchTiming::Switch::Choose) ||
                                           timing_->holding(SwitchTiming::Switch::Next));
        int period = joystick || timedWait ? kPollMilliseconds : kIdlePollMilliseconds;
        if (timedWait) {
            // A hold due before the next poll is polled when it is due, not up to a poll later.
            for (SwitchTiming::Switch s : {SwitchTiming::Switch::Choose, SwitchTiming::Switch::Next}) {
                const int64_t left = timing_->holdLeft(s, now());
                if (left >= 0) period = static_cast<int>(std::clamp<int64_t>(left, 1, period));
            }
        }
        if (poll.interval() != period) poll.start(period);
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

void MenuForm::readJoystick() { services_.joystick.JoyRead(scan_->ChooseFlag, scan_->NextFlag); }

void MenuForm::readJoystickSwitches(SwitchReading& choose, SwitchReading& next) {
    JoystickReader& joystick = services_.joystick;
    int16_t id = 0, buttons = 0;
    const bool read = joystick.JoyPos(id, joystick.JoyState.Info, buttons) == 0;
    // A joystick that cannot be read counts as let go, so an unplugged one cannot finish a hold.
    const bool button1 = read && buttons % 4 != 0;
    const bool buttons234 = read && buttons >= 4;
    choose.down |= button1;
    next.down |= buttons234;
    // Kept for the plain reading of a later menu, which takes presses as they go down.
    joystick.JoyState.Btn1Prev = vb::flag(button1);
    joystick.JoyState.Btn234Prev = vb::flag(buttons234);
}

void MenuForm::applySwitches(const SwitchReading& choose, const SwitchReading& next) {
    const int64_t t = now();
    if (timing_->poll(SwitchTiming::Switch::Choose, choose.down, choose.pressed, t)) scan_->ChooseFlag = vb::True;
    if (timing_->poll(SwitchTiming::Switch::Next, next.down, next.pressed, t)) scan_->NextFlag = vb::True;

    if (timerWaitsForPause_) {
        pauseSign_->setLeft(timing_->pauseLeft(t));
        if (timing_->listening(t)) {
            timerWaitsForPause_ = false;
            startTimer1();
        }
    }
    const double hold = std::max(timing_->holdFraction(SwitchTiming::Switch::Choose, t),
                                 timing_->holdFraction(SwitchTiming::Switch::Next, t));
    if (hold != holdShown_) {
        holdShown_ = hold;
        showHold(hold);
    }
}

bool MenuForm::actOnFlags(MenuDefinition& menu, const std::function<void(int32_t, int32_t)>& moved) {
    auto feedback = [this] { services_.sound.play(); };
    const MenuScan::Outcome outcome = scan_->act(feedback, [&](int32_t from, int32_t to) {
        moved(from, to);
        if (speech_) speech_->highlighted(to);
        emit highlightChanged(to);
    });
    if (outcome == MenuScan::Outcome::EnteredRow && timerPeriod_ > 0 && timer1_.isActive()) {
        // The first item of a row stays highlighted half an interval longer: the user has just pressed
        // and needs the moment to react.
        timer1_.start(timerPeriod_ + timerPeriod_ / 2);
        stretchedTick_ = true;
    }
    if (outcome != MenuScan::Outcome::Chosen) return false;
    if (speech_) speech_->chosen(scan_->highlighted());
    menu.DL_Index = scan_->highlighted();
    return true;
}

void MenuForm::closeEvent(QCloseEvent* e) {
    // Unload: the loop of 同期 ends without a choice.
    if (scan_) scan_->ClosedFlag = vb::True;
    closedBeforeScan_ = vb::True;
    timer1_.stop();
    e->accept();
}
