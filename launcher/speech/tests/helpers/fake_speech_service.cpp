#include "fake_speech_service.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <list>
#include <stdexcept>
#include <thread>

#include "wait_for.h"

struct FakeSpeechService::Client {
    int fd = -1;
    std::string input;       // bytes not yet split into lines
    bool receiving = false;  // between SPEAK and the closing dot line
    std::vector<std::string> text;
    int nextId = 1;
    std::string held;  // answers held back while the service is stalled
};

FakeSpeechService::FakeSpeechService(std::string socketPath) : path_(std::move(socketPath)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path_.size() >= sizeof(address.sun_path)) throw std::runtime_error("socket path too long: " + path_);
    std::memcpy(address.sun_path, path_.c_str(), path_.size() + 1);
    ::unlink(path_.c_str());
    listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int wake[2];
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 8) != 0 || ::pipe2(wake, O_CLOEXEC) != 0) {
        throw std::runtime_error("fake speech service cannot listen at " + path_ + ": " + std::strerror(errno));
    }
    wakeRead_ = wake[0];
    wakeWrite_ = wake[1];
    thread_ = std::thread([this] { run(); });
}

FakeSpeechService::~FakeSpeechService() {
    stopping_ = true;
    (void)!::write(wakeWrite_, "x", 1);
    thread_.join();
    ::close(listener_);
    ::close(wakeRead_);
    ::close(wakeWrite_);
    ::unlink(path_.c_str());
}

std::vector<std::string> FakeSpeechService::record() const {
    std::lock_guard lock(mutex_);
    return record_;
}

std::vector<std::string> FakeSpeechService::commands() const {
    std::lock_guard lock(mutex_);
    return commands_;
}

int FakeSpeechService::connections() const {
    std::lock_guard lock(mutex_);
    return connections_;
}

bool FakeSpeechService::waitForRecord(size_t entries) const {
    return WaitFor([&] { return record().size() >= entries; }, std::chrono::seconds(5));
}

void FakeSpeechService::stall(bool on) {
    stalled_ = on;
    (void)!::write(wakeWrite_, "x", 1);
}

void FakeSpeechService::behave(Behaviour behaviour) {
    behaviour_ = behaviour;
    (void)!::write(wakeWrite_, "x", 1);
}

void FakeSpeechService::dropConnections() {
    dropRequested_ = true;
    (void)!::write(wakeWrite_, "x", 1);
    while (dropRequested_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void FakeSpeechService::run() {
    std::list<Client> clients;
    while (!stopping_) {
        if (dropRequested_) {
            for (Client& c : clients) ::close(c.fd);
            clients.clear();
            dropRequested_ = false;
        }
        if (!stalled_) {
            for (Client& c : clients) {
                (void)!::send(c.fd, c.held.data(), c.held.size(), MSG_NOSIGNAL);
                c.held.clear();
            }
        }
        std::vector<pollfd> fds = {{wakeRead_, POLLIN, 0}, {listener_, POLLIN, 0}};
        const bool flooding = behaviour_ == Behaviour::Floods;
        for (Client& c : clients) fds.push_back({c.fd, static_cast<short>(POLLIN | (flooding ? POLLOUT : 0)), 0});
        if (::poll(fds.data(), fds.size(), -1) < 0) continue;
        if (fds[0].revents) {
            char drain[64];
            (void)!::read(wakeRead_, drain, sizeof drain);
        }
        if (fds[1].revents & POLLIN) {
            const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd >= 0) {
                clients.emplace_back().fd = fd;
                std::lock_guard lock(mutex_);
                ++connections_;
            }
        }
        size_t i = 2;
        for (auto it = clients.begin(); it != clients.end() && i < fds.size(); ++i) {
            if (!fds[i].revents) {
                ++it;
                continue;
            }
            if (flooding && (fds[i].revents & POLLOUT) && !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) {
                static const std::string kStream(65536, 'x');
                (void)!::send(it->fd, kStream.data(), kStream.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
                ++it;
                continue;
            }
            char buffer[4096];
            const ssize_t n = ::read(it->fd, buffer, sizeof buffer);
            if (n <= 0) {
                ::close(it->fd);
                it = clients.erase(it);
                continue;
            }
            if (behaviour_ == Behaviour::ClosesOnRequest) {
                ::close(it->fd);
                it = clients.erase(it);
                continue;
            }
            it->input.append(buffer, static_cast<size_t>(n));
            size_t end;
            while ((end = it->input.find("\r\n")) != std::string::npos) {
                const std::string line = it->input.substr(0, end);
                it->input.erase(0, end + 2);
                handleLine(*it, line);
            }
            ++it;
        }
    }
    for (Client& c : clients) ::close(c.fd);
}

void FakeSpeechService::handleLine(Client& client, const std::string& line) {
    auto reply = [this, &client](const std::string& answer) {
        // A flooding service answers nothing but its stream: an answer slipped in before the stream would read as
        // a working service now and then, by the timing of the machine.
        if (behaviour_ == Behaviour::Floods) return;
        const std::string text = behaviour_ == Behaviour::AnswersGarbage ? std::string("\x89PNG\r\n\x1a\n") : answer;
        if (stalled_) {
            client.held += text;
        } else {
            (void)!::send(client.fd, text.data(), text.size(), MSG_NOSIGNAL);
        }
    };
    if (client.receiving) {
        if (line == ".") {
            client.receiving = false;
            std::string text;
            for (size_t k = 0; k < client.text.size(); ++k) text += (k ? "\n" : "") + client.text[k];
            {
                std::lock_guard lock(mutex_);
                record_.push_back("SPEAK " + text);
            }
            reply("225-" + std::to_string(client.nextId++) + "\r\n225 OK MESSAGE QUEUED\r\n");
        } else {
            client.text.push_back(line.rfind("..", 0) == 0 ? line.substr(1) : line);  // a doubled leading dot
        }
        return;
    }
    {
        std::lock_guard lock(mutex_);
        commands_.push_back(line);
    }
    std::string word = line.substr(0, line.find(' '));
    for (char& c : word) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (word == "SPEAK") {
        client.receiving = true;
        client.text.clear();
        reply("230 OK RECEIVING DATA\r\n");
    } else if (word == "CANCEL" || word == "STOP") {
        {
            std::lock_guard lock(mutex_);
            record_.push_back("CANCEL");
        }
        reply("210 OK CANCELED\r\n");
    } else if (word == "QUIT") {
        reply("231 HAPPY HACKING\r\n");
    } else if (word == "SET") {
        reply("208 OK SET\r\n");
    } else {
        reply("200 OK\r\n");
    }
}

void useSpeechServiceAt(const std::string& address) {
    ::setenv("SPEECHD_ADDRESS", address.c_str(), 1);
    ::setenv("SPEECHD_CMD", "/bin/false", 1);
}
