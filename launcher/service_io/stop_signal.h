// A flag another thread can raise to end every wait of a worker at once: the worker's polls watch its
// descriptor beside their socket. Once raised it stays raised.
#pragma once

class StopSignal {
public:
    StopSignal();
    ~StopSignal();
    StopSignal(const StopSignal&) = delete;
    StopSignal& operator=(const StopSignal&) = delete;

    void raise();
    bool raised() const;
    // Readable once raised (for poll).
    int fd() const { return fd_; }

private:
    int fd_ = -1;
};
