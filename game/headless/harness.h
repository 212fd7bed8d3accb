// The game without a screen: the same Game on a platform with a fake clock, scripted key, mouse and
// joystick input and captured pages. Time only moves when the game waits, by exactly the time it asks
// to wait, so a whole stage runs in milliseconds and every run is the same.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform.h"
#include "single_instance.h"

namespace hop4 {

class Game;
class ManualAudioDevice;  // audio_output.h

// The fake clock passed the deadline the test set: the game did not end when it should have.
struct HarnessTimeout {
    int64_t tick;
};

// Joystick 0 whose buttons follow a script over the fake clock.
class ScriptedJoystick : public JoystickSource {
public:
    explicit ScriptedJoystick(const int64_t& clock) : clock_(clock) {}
    void setPresent(bool present) { present_ = present; }
    // From `tick` on, the buttons held are `mask` (bit 0 = button 1 ... bit 3 = button 4).
    void buttonsAt(int64_t tick, uint32_t mask) { script_[tick] = mask; }

    uint32_t devCaps(int id, JoyCapsRecord& caps) override;
    uint32_t position(int id, JoyInfoRecord& info) override;

private:
    const int64_t& clock_;
    bool present_ = true;
    std::map<int64_t, uint32_t> script_;
};

class HeadlessPlatform : public Platform {
public:
    static constexpr int64_t StartTick = 1'000'000;  // like an uptime: far from 0
    HeadlessPlatform();
    ~HeadlessPlatform() override;

    // ---- clock ----
    int64_t tickCount() override { return now_; }
    int64_t tickCountMicros() override { return now_ * 1000; }  // the fake clock moves in whole milliseconds
    // Moves the clock on (events that fall due are delivered at the next pump).
    void advance(int64_t ms);
    // Throws HarnessTimeout when the clock would pass `tick`.
    void setDeadline(int64_t tick) { deadline_ = tick; }

    // ---- scripted input; ticks as tickCount() reports them ----
    void keyDownAt(int64_t tick, int16_t keyCode, int16_t shift = 0);
    void mouseDownAt(int64_t tick, int16_t button = 1);
    // A key-down the keyboard's auto-repeat makes while the key is held, and the ends of holds.
    void keyRepeatAt(int64_t tick, int16_t keyCode);
    void keyUpAt(int64_t tick, int16_t keyCode);
    void mouseUpAt(int64_t tick, int16_t button = 1);
    void closeAt(int64_t tick);
    // A mouse press at `first` and every `period` ms after it, for ever (answers every "press a button").
    void clickEvery(int64_t first, int64_t period);
    ScriptedJoystick& joystick() { return joystick_; }

    // ---- what the game did ----
    int pagesPresented() const { return pages_; }
    const Surface& lastPage() const { return lastPage_; }
    // Every page presented while the history is on (off by default: a whole run shows thousands), with
    // the tick it was presented at.
    struct ShownPage {
        Surface page;
        int64_t tick;
    };
    void keepPageHistory(bool on) { keepHistory_ = on; }
    const std::vector<ShownPage>& pageHistory() const { return history_; }
    void clearPageHistory() { history_.clear(); }
    int displayOpens() const { return opens_; }
    int displayRestores() const { return restores_; }
    const std::vector<std::string>& fatalErrors() const { return fatalErrors_; }
    const std::string& caption() const override { return caption_; }
    // Pumps in which events were asked for (every wait pass and every frame start).
    int64_t pumps() const { return pumps_; }

    // ---- single instance: "" (the default) = always the only copy ----
    void setInstanceLockPath(const std::string& path);

    // ---- sound: off by default (nothing is rendered); on, the audio device renders as the clock moves ----
    void setRenderAudio(bool on) { renderAudio_ = on; }
    // The device handed out keeps every sample it renders (ManualAudioDevice::recorded); set before the
    // game opens it.
    void setRecordAudio(bool on) { recordAudio_ = on; }
    // No audio device can be opened, as on a machine without sound.
    void setAudioMissing(bool missing) { audioMissing_ = missing; }
    // The audio device handed out while it lives; null before it is opened and after it is closed.
    ManualAudioDevice* audioDevice() const;

    // Platform
    void pumpEvents(int timeoutMs, InputSink& sink) override;
    JoystickSource& joystickSource() override { return joystick_; }
    void setCaption(const std::string& caption) override { caption_ = caption; }
    void openDisplay() override;
    bool displayOpen() const override { return open_; }
    void present(const Surface& page) override;
    std::unique_ptr<AudioDevice> openAudioDevice() override;
    // Pictures and sounds decoded as the game's window decodes them, so what the tests see is what players see.
    Outcome decodeBitmap(std::string_view bytes, Surface& picture) override;
    Outcome decodeWave(std::string_view bytes, int rate, int channels, double longestSeconds,
                       std::vector<int16_t>& frames) override;
    void restoreDisplay() override;
    void showFatalError(const std::string& message) override { fatalErrors_.push_back(message); }
    bool claimSingleInstance() override;
    void tellAnotherCopyRuns() override { ++anotherCopyTold_; }
    // How often the game said that another copy runs.
    int anotherCopyTold() const { return anotherCopyTold_; }

    struct AudioLink;  // the device handed out, while it lives

private:
    enum class Kind { Key, KeyRepeat, KeyUp, Mouse, MouseUp, Close };
    struct Event {
        Kind kind;
        int16_t code;
        int16_t shift;
    };
    bool deliverDue(InputSink& sink);
    int64_t nextEventTick() const;
    void moveClockTo(int64_t tick);

    int64_t now_ = StartTick;
    int64_t deadline_ = INT64_MAX;
    std::multimap<int64_t, Event> events_;
    int64_t clickFirst_ = -1, clickPeriod_ = 0;
    ScriptedJoystick joystick_{now_};
    bool open_ = false;
    int opens_ = 0, restores_ = 0, pages_ = 0;
    int64_t pumps_ = 0;
    Surface lastPage_;
    bool keepHistory_ = false;
    std::vector<ShownPage> history_;
    std::vector<std::string> fatalErrors_;
    std::string caption_;
    std::unique_ptr<SingleInstanceLock> instance_;
    int anotherCopyTold_ = 0;
    bool renderAudio_ = false;
    bool recordAudio_ = false;
    bool audioMissing_ = false;
    std::shared_ptr<AudioLink> audio_;
};

}  // namespace hop4
