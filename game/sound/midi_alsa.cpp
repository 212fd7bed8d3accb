// The ALSA sequencer side of the external MIDI ports. libasound is loaded when a port is first asked for, so
// the game needs nothing of ALSA unless music goes to an external port.
#include <alsa/asoundlib.h>
#include <dlfcn.h>

#include <mutex>

#include "midi_port.h"

namespace hop4 {

namespace {

struct AlsaSeq {
    decltype(&snd_seq_open) open;
    decltype(&snd_seq_close) close;
    decltype(&snd_seq_set_client_name) setClientName;
    decltype(&snd_seq_client_id) clientId;
    decltype(&snd_seq_create_simple_port) createSimplePort;
    decltype(&snd_seq_connect_to) connectTo;
    decltype(&snd_seq_event_output_direct) outputDirect;
    decltype(&snd_seq_client_info_malloc) clientInfoMalloc;
    decltype(&snd_seq_client_info_free) clientInfoFree;
    decltype(&snd_seq_client_info_set_client) clientInfoSetClient;
    decltype(&snd_seq_client_info_get_client) clientInfoGetClient;
    decltype(&snd_seq_client_info_get_name) clientInfoGetName;
    decltype(&snd_seq_query_next_client) queryNextClient;
    decltype(&snd_seq_port_info_malloc) portInfoMalloc;
    decltype(&snd_seq_port_info_free) portInfoFree;
    decltype(&snd_seq_port_info_set_client) portInfoSetClient;
    decltype(&snd_seq_port_info_set_port) portInfoSetPort;
    decltype(&snd_seq_port_info_get_port) portInfoGetPort;
    decltype(&snd_seq_port_info_get_name) portInfoGetName;
    decltype(&snd_seq_port_info_get_type) portInfoGetType;
    decltype(&snd_seq_port_info_get_capability) portInfoGetCapability;
    decltype(&snd_seq_query_next_port) queryNextPort;
    decltype(&snd_lib_error_set_handler) setErrorHandler;
};

template <typename F>
bool bind(void* lib, F& slot, const char* name) {
    slot = reinterpret_cast<F>(dlsym(lib, name));
    return slot != nullptr;
}

void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

// Null when libasound is not there.
const AlsaSeq* alsa() {
    static AlsaSeq api{};
    static bool loaded = false;
    static std::once_flag once;
    std::call_once(once, [] {
        void* lib = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!lib) return;
        loaded = bind(lib, api.open, "snd_seq_open") && bind(lib, api.close, "snd_seq_close") &&
                 bind(lib, api.setClientName, "snd_seq_set_client_name") &&
                 bind(lib, api.clientId, "snd_seq_client_id") &&
                 bind(lib, api.createSimplePort, "snd_seq_create_simple_port") &&
                 bind(lib, api.connectTo, "snd_seq_connect_to") &&
                 bind(lib, api.outputDirect, "snd_seq_event_output_direct") &&
                 bind(lib, api.clientInfoMalloc, "snd_seq_client_info_malloc") &&
                 bind(lib, api.clientInfoFree, "snd_seq_client_info_free") &&
                 bind(lib, api.clientInfoSetClient, "snd_seq_client_info_set_client") &&
                 bind(lib, api.clientInfoGetClient, "snd_seq_client_info_get_client") &&
                 bind(lib, api.clientInfoGetName, "snd_seq_client_info_get_name") &&
                 bind(lib, api.queryNextClient, "snd_seq_query_next_client") &&
                 bind(lib, api.portInfoMalloc, "snd_seq_port_info_malloc") &&
                 bind(lib, api.portInfoFree, "snd_seq_port_info_free") &&
                 bind(lib, api.portInfoSetClient, "snd_seq_port_info_set_client") &&
                 bind(lib, api.portInfoSetPort, "snd_seq_port_info_set_port") &&
                 bind(lib, api.portInfoGetPort, "snd_seq_port_info_get_port") &&
                 bind(lib, api.portInfoGetName, "snd_seq_port_info_get_name") &&
                 bind(lib, api.portInfoGetType, "snd_seq_port_info_get_type") &&
                 bind(lib, api.portInfoGetCapability, "snd_seq_port_info_get_capability") &&
                 bind(lib, api.queryNextPort, "snd_seq_query_next_port") &&
                 bind(lib, api.setErrorHandler, "snd_lib_error_set_handler");
        // Music failures are silent: keep ALSA's own complaints (no sequencer device, ...) off the terminal.
        if (loaded) api.setErrorHandler(&quietAlsa);
    });
    return loaded ? &api : nullptr;
}

snd_seq_t* openSequencer(const AlsaSeq& seq) {
    snd_seq_t* handle = nullptr;
    if (seq.open(&handle, "default", SND_SEQ_OPEN_OUTPUT, 0) < 0) return nullptr;
    seq.setClientName(handle, "hop4");
    return handle;
}

// The ports of the sequencer that take MIDI from others: MIDI type, writable and open to subscription.
std::vector<MidiPortInfo> listPorts(const AlsaSeq& seq, snd_seq_t* handle) {
    std::vector<MidiPortInfo> ports;
    const int self = seq.clientId(handle);
    snd_seq_client_info_t* client = nullptr;
    snd_seq_port_info_t* port = nullptr;
    if (seq.clientInfoMalloc(&client) < 0) return ports;
    if (seq.portInfoMalloc(&port) < 0) {
        seq.clientInfoFree(client);
        return ports;
    }
    const unsigned wanted = SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE;
    seq.clientInfoSetClient(client, -1);
    while (seq.queryNextClient(handle, client) >= 0) {
        const int id = seq.clientInfoGetClient(client);
        if (id == self) continue;
        seq.portInfoSetClient(port, id);
        seq.portInfoSetPort(port, -1);
        while (seq.queryNextPort(handle, port) >= 0) {
            if (!(seq.portInfoGetType(port) & SND_SEQ_PORT_TYPE_MIDI_GENERIC)) continue;
            if ((seq.portInfoGetCapability(port) & wanted) != wanted) continue;
            ports.push_back({id, seq.portInfoGetPort(port), seq.clientInfoGetName(client), seq.portInfoGetName(port)});
        }
    }
    seq.portInfoFree(port);
    seq.clientInfoFree(client);
    return ports;
}

class AlsaMidiOutputPort : public MidiOutputPort {
public:
    AlsaMidiOutputPort(const AlsaSeq& seq, snd_seq_t* handle, int ownPort)
        : seq_(seq), handle_(handle), ownPort_(ownPort) {}
    ~AlsaMidiOutputPort() override { seq_.close(handle_); }

    bool send(const uint8_t* bytes, std::size_t count) override {
        if (count < 2) return true;
        snd_seq_event_t ev;
        snd_seq_ev_clear(&ev);
        const int channel = bytes[0] & 0x0F;
        const int data2 = count > 2 ? bytes[2] : 0;
        switch (bytes[0] & 0xF0) {
            case 0x80: snd_seq_ev_set_noteoff(&ev, channel, bytes[1], data2); break;
            case 0x90: snd_seq_ev_set_noteon(&ev, channel, bytes[1], data2); break;
            case 0xA0: snd_seq_ev_set_keypress(&ev, channel, bytes[1], data2); break;
            case 0xB0: snd_seq_ev_set_controller(&ev, channel, bytes[1], data2); break;
            case 0xC0: snd_seq_ev_set_pgmchange(&ev, channel, bytes[1]); break;
            case 0xD0: snd_seq_ev_set_chanpress(&ev, channel, bytes[1]); break;
            case 0xE0: snd_seq_ev_set_pitchbend(&ev, channel, ((data2 << 7) | bytes[1]) - 8192); break;
            default: return true;
        }
        snd_seq_ev_set_source(&ev, ownPort_);
        snd_seq_ev_set_subs(&ev);
        snd_seq_ev_set_direct(&ev);
        return seq_.outputDirect(handle_, &ev) >= 0;
    }

private:
    const AlsaSeq& seq_;
    snd_seq_t* handle_;
    int ownPort_;
};

}  // namespace

std::vector<MidiPortInfo> listMidiOutputPorts() {
    const AlsaSeq* seq = alsa();
    if (!seq) return {};
    snd_seq_t* handle = openSequencer(*seq);
    if (!handle) return {};
    auto ports = listPorts(*seq, handle);
    seq->close(handle);
    return ports;
}

std::unique_ptr<MidiOutputPort> openMidiOutputPort(int number, std::string& reason) {
    const AlsaSeq* seq = alsa();
    if (!seq) return reason = "libasound is not available", nullptr;
    snd_seq_t* handle = openSequencer(*seq);
    if (!handle) return reason = "no ALSA sequencer", nullptr;
    const auto ports = listPorts(*seq, handle);
    if (number < 0 || number >= static_cast<int>(ports.size())) {
        seq->close(handle);
        return reason = "no MIDI output port " + std::to_string(number), nullptr;
    }
    const int own = seq->createSimplePort(handle, "hop4 music", SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ,
                                          SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
    const MidiPortInfo& target = ports[static_cast<std::size_t>(number)];
    if (own < 0 || seq->connectTo(handle, own, target.client, target.port) < 0) {
        seq->close(handle);
        return reason = "cannot connect to MIDI port " + std::to_string(number), nullptr;
    }
    return std::make_unique<AlsaMidiOutputPort>(*seq, handle, own);
}

}  // namespace hop4
