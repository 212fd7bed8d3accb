// "Done, or not and why": what an operation that can fail gives back, so that the caller cannot take a
// failure for success without looking. The reason is a sentence for the user (or stderr), in the
// language the program shows.
#pragma once
#include <string>
#include <utility>

class Outcome {
public:
    static Outcome done() { return Outcome(); }
    static Outcome failed(std::string reason) { return Outcome(std::move(reason)); }

    [[nodiscard]] bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    // Empty when the operation was done.
    const std::string& reason() const { return reason_; }

private:
    Outcome() = default;
    explicit Outcome(std::string reason) : failed_(true), reason_(std::move(reason)) {}

    bool failed_ = false;
    std::string reason_;
};
