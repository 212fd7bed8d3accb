// Where the speech service listens, as its users set it: SPEECHD_ADDRESS "unix_socket:PATH" or
// "inet_socket:HOST:PORT" (HOST and PORT may be left out: this machine, port 6560; "unix_socket" alone is
// the default socket), else the user's default socket, $XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock
// (without XDG_RUNTIME_DIR, the same under $XDG_CACHE_HOME or ~/.cache). And how to start the service
// there when it is not running (autospawn): "speech-dispatcher --spawn" for that socket, or SPEECHD_CMD.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct SpeechAddress {
    enum class Kind { UnixSocket, InetSocket };
    Kind kind = Kind::UnixSocket;
    std::string path;  // UnixSocket
    std::string host;  // InetSocket
    uint16_t port = 0;

    // For the log: "unix_socket:/run/user/1000/speech-dispatcher/speechd.sock".
    std::string describe() const;
};

struct SpeechEnvironment {
    const char* address = nullptr;       // SPEECHD_ADDRESS
    const char* runtimeDir = nullptr;    // XDG_RUNTIME_DIR
    const char* cacheHome = nullptr;     // XDG_CACHE_HOME
    const char* home = nullptr;          // HOME
    const char* spawnCommand = nullptr;  // SPEECHD_CMD

    static SpeechEnvironment fromProcess();
};

// The address, or nothing with `error` telling what is wrong with SPEECHD_ADDRESS.
std::optional<SpeechAddress> speechAddress(const SpeechEnvironment& env, std::string& error);

// The program and arguments that start the service at `address`; empty where it is not this machine's
// to start (a service on another host).
std::vector<std::string> speechSpawnCommand(const SpeechAddress& address, const SpeechEnvironment& env);
