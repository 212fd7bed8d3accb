// The short sound a menu screen plays for every choice and every move of the highlight.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class FeedbackSound {
public:
    virtual ~FeedbackSound() = default;
    // Starts the sound and returns at once; a sound still playing is cut and started again.
    virtual void play() = 0;
    // Gets ready before a menu waits for input, so that the first play does not wait for the device.
    virtual void prepare() {}
};

// "st1b.wav" beside the program, played through SDL's audio subsystem (no SDL video). The file is read
// at the first play that finds it; while it is missing or unreadable each play sounds the system beep
// instead. Without a sound device the plays are silent and nothing else changes. The device is opened
// once and kept for the program's life, so a play never waits for it.
class SdlFeedbackSound : public FeedbackSound {
public:
    SdlFeedbackSound(std::string wavPath, std::function<void()> systemBeep);
    ~SdlFeedbackSound() override;
    SdlFeedbackSound(const SdlFeedbackSound&) = delete;
    SdlFeedbackSound& operator=(const SdlFeedbackSound&) = delete;

    void play() override;
    void prepare() override;  // reads the file and opens the device, silently

    // For tests and the launcher's own checks: whether a device is open, and the bytes still queued on it.
    bool hasDevice() const { return device_ != 0; }
    uint32_t queuedBytes() const;

private:
    bool loadWave();
    bool openDevice();

    std::string path_;
    std::function<void()> beep_;
    std::vector<uint8_t> samples_;  // the whole sound in the format the device was opened with
    bool loaded_ = false;
    bool audioInitialisedHere_ = false;
    bool deviceFailed_ = false;  // no sound device: silent from then on
    uint32_t device_ = 0;
    struct Format {
        int freq = 0;
        uint16_t format = 0;
        uint8_t channels = 0;
    } format_;
};

// Where the feedback sound lives: "st1b.wav" in the launcher's data folder (beside the program in a portable
// suite folder, <prefix>/share/kel6 when installed).
std::string feedbackSoundPath();
