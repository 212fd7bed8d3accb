// The items' recorded voices played through SDL's audio subsystem, on a device of their own beside the feedback
// sound's, so a move's click never cuts a voice. The device is opened at the first voice and kept; each file is read
// when it is played (at most kMaxBytes, so a huge file named by mistake cannot hold the menu) and converted to the
// device's format. A file that cannot be played is named once on the log, with the reason.
#pragma once
#include <cstdint>
#include <iostream>
#include <set>

#include "voice_player.h"

class SdlVoiceSound : public VoicePlayer {
public:
    static constexpr int64_t kMaxBytes = 16 << 20;

    // `log` must outlive the player.
    explicit SdlVoiceSound(std::ostream& log = std::cerr) : log_(log) {}
    ~SdlVoiceSound() override;
    SdlVoiceSound(const SdlVoiceSound&) = delete;
    SdlVoiceSound& operator=(const SdlVoiceSound&) = delete;

    Outcome play(const std::string& path) override;
    void stop() override;

private:
    Outcome openDevice();
    Outcome start(const std::string& path);

    std::ostream& log_;
    std::set<std::string> told_;  // files already named on the log
    bool audioInitialisedHere_ = false;
    uint32_t device_ = 0;
};
