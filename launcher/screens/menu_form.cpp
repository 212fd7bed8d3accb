#include "menu_form.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <climits>

#include "c_dvc.h"
#include "termination.h"

MenuForm::MenuForm(ScreenServices& services) : QWidget(nullptr), services_(services) {
    // A caption and a close button: no maximise or minimise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowSystemMenuHint);
    timer1_.setTimerType(Qt::PreciseTimer);
    connect(&timer1_, &QTimer::timeout, this, [this] {
        if (scan_) scan_->NextFlag = vb::True;  // the automatic scanning
    });
}

MenuForm::~MenuForm() = default;

int MenuForm::timerPeriod(int32_t interval1) { return interval1 <= 0 ? 0 : interval1; }

void MenuForm::loadWindow(bool maximised) {
    closedBeforeScan_ = vb::False;
    if (maximised) {
        // Without a window manager nothing maximises a window, so it is given the screen's size as well.
        if (QScreen* s = QGuiApplication::primaryScreen()) setGeometry(s->availableGeometry());
        showMaximized();
    } else {
        show();
    }
    QCoreApplication::processEvents();
    if (QWindow* w = windowHandle()) w->setFlag(Qt::WindowStaysOnTopHint, true);
    activateWindow();
}

void MenuForm::startScanning(std::unique_ptr<MenuScan> scan, const C_DVC& menu) {
    scan_ = std::move(scan);
    scan_->ClosedFlag = closedBeforeScan_;
    const int period = timerPeriod(menu.Kel_Interval1);
    timer1_.stop();
    if (period > 0) {
        timer1_.setInterval(period);
        timer1_.start();
    }
    scan_->ChooseFlag = vb::False;
    scan_->NextFlag = vb::False;
    services_.sound.prepare();
    speech_ = MenuSpeech::forMenu(menu, services_.speaker);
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
        const int period = joystick ? kPollMilliseconds : kIdlePollMilliseconds;
        if (poll.interval() != period) poll.start(period);
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

void MenuForm::readJoystick() { services_.joystick.JoyRead(scan_->ChooseFlag, scan_->NextFlag); }

bool MenuForm::actOnFlags(C_DVC& menu, const std::function<void(int32_t, int32_t)>& moved) {
    auto feedback = [this] { services_.sound.play(); };
    const MenuScan::Outcome outcome = scan_->act(feedback, [&](int32_t from, int32_t to) {
        moved(from, to);
        if (speech_) speech_->highlighted(to);
        emit highlightChanged(to);
    });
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
