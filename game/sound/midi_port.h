// External MIDI output ports: where the music goes when the setting MIDI再生ポート is 0 or more.
// Port n is the n-th MIDI output port the ALSA sequencer reports, counted from 0 in the order clients and ports
// are numbered, which is the order of the lines of `aplaymidi -l` (package alsa-utils).
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace hop4 {

// Receives the player's events as MIDI bytes. Called on the audio thread.
class MidiOutputPort {
public:
    virtual ~MidiOutputPort() = default;
    // One channel message (two or three bytes). Returns false when the port has failed.
    virtual bool send(const uint8_t* bytes, std::size_t count) = 0;
};

struct MidiPortInfo {
    int client = 0;
    int port = 0;
    std::string clientName;
    std::string portName;
};

// The ports MIDI can be sent to, in the order the port number counts them; empty without a sequencer.
std::vector<MidiPortInfo> listMidiOutputPorts();

// Connects to port `number`. Returns null with `reason` set when there is no sequencer or no such port.
std::unique_ptr<MidiOutputPort> openMidiOutputPort(int number, std::string& reason);

}  // namespace hop4
