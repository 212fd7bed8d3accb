#include "speech_address.h"

#include <cstdlib>

namespace {

constexpr uint16_t kDefaultPort = 6560;

bool set(const char* value) { return value && *value; }

std::string defaultSocket(const SpeechEnvironment& env) {
    std::string base;
    if (set(env.runtimeDir)) {
        base = env.runtimeDir;
    } else if (set(env.cacheHome)) {
        base = env.cacheHome;
    } else {
        base = std::string(set(env.home) ? env.home : "") + "/.cache";
    }
    return base + "/speech-dispatcher/speechd.sock";
}

std::optional<uint16_t> port(const std::string& text) {
    if (text.empty() || text.size() > 5) return std::nullopt;
    unsigned long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<unsigned long>(c - '0');
    }
    if (value == 0 || value > 65535) return std::nullopt;
    return static_cast<uint16_t>(value);
}

}  // namespace

std::string SpeechAddress::describe() const {
    if (kind == Kind::UnixSocket) return "unix_socket:" + path;
    return "inet_socket:" + host + ":" + std::to_string(port);
}

SpeechEnvironment SpeechEnvironment::fromProcess() {
    return {std::getenv("SPEECHD_ADDRESS"), std::getenv("XDG_RUNTIME_DIR"), std::getenv("XDG_CACHE_HOME"),
            std::getenv("HOME"), std::getenv("SPEECHD_CMD")};
}

std::optional<SpeechAddress> speechAddress(const SpeechEnvironment& env, std::string& error) {
    SpeechAddress address;
    if (!set(env.address)) {
        address.path = defaultSocket(env);
        return address;
    }
    const std::string text = env.address;
    const size_t colon = text.find(':');
    const std::string method = text.substr(0, colon);
    const std::string rest = colon == std::string::npos ? std::string() : text.substr(colon + 1);
    if (method == "unix_socket") {
        address.path = rest.empty() ? defaultSocket(env) : rest;
        return address;
    }
    if (method == "inet_socket") {
        address.kind = SpeechAddress::Kind::InetSocket;
        // The port follows the last colon, so that a bracketless IPv6 address keeps its own.
        const size_t portColon = rest.rfind(':');
        const bool hasPort = portColon != std::string::npos && rest.find(':') == portColon;
        address.host = hasPort ? rest.substr(0, portColon) : rest;
        if (address.host.empty()) address.host = "127.0.0.1";
        if (hasPort) {
            const auto value = port(rest.substr(portColon + 1));
            if (!value) {
                error = "SPEECHD_ADDRESS \"" + text + "\" has no usable port";
                return std::nullopt;
            }
            address.port = *value;
        } else {
            address.port = kDefaultPort;
        }
        return address;
    }
    error = "SPEECHD_ADDRESS \"" + text + "\" is neither unix_socket:PATH nor inet_socket:HOST:PORT";
    return std::nullopt;
}

std::vector<std::string> speechSpawnCommand(const SpeechAddress& address, const SpeechEnvironment& env) {
    const std::string program = set(env.spawnCommand) ? env.spawnCommand : "speech-dispatcher";
    if (address.kind == SpeechAddress::Kind::UnixSocket) {
        return {program, "--spawn", "--communication-method", "unix_socket", "--socket-path", address.path};
    }
    if (address.host == "127.0.0.1" || address.host == "localhost" || address.host == "::1") {
        return {program, "--spawn", "--communication-method", "inet_socket", "--port", std::to_string(address.port)};
    }
    return {};
}
