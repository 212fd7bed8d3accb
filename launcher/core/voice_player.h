// Where an item's recorded voice goes: one recording at a time. Every call returns at once; a new one cuts off the
// recording still playing.
#pragma once
#include <string>

#include "outcome.h"

class VoicePlayer {
public:
    virtual ~VoicePlayer() = default;
    // Cuts off what is playing and starts the WAV file at `path`; not done (and silent) when it cannot be played.
    virtual Outcome play(const std::string& path) = 0;
    // Cuts off what is playing.
    virtual void stop() = 0;
};
