// The two ways the game ends early: Allend's unwinding and a failure that ends the program.
#pragma once
#include <stdexcept>

namespace hop4 {

// Thrown by Allend: unwinds everything up to main (or the harness), which gives the display back.
struct AllendSignal {};

// A failure that ends the program with a message naming the file or setting.
struct GameError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace hop4
