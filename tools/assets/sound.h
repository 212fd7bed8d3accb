// Sound effects from synthesis parameters: a ".sfx" file lists tones that are mixed into one 16-bit PCM WAV,
// 22050 samples per second, stereo (the format the game prepares its sound buffers in).
//
//   length SECONDS                 total length (default: the end of the last tone plus the echo tail)
//   gain G                         master gain (default 1); a mix that would clip is scaled down instead
//   echo DELAY FEEDBACK            stereo ping-pong echo
//   seed N                         start of the noise generator
//   tone WAVE START DUR [OPTIONS]              one tone
//   arp WAVE START STEP DUR NOTE... [OPTIONS]  one tone per NOTE, STEP seconds apart
//
// WAVE: square, triangle, sine, saw, noise. A frequency is in Hz or a note name (a4 = 440 Hz, c#5, bb3).
// OPTIONS: from F, to F (a sweep), curve exp|lin (sweep shape, default exp), vol V (0..1), attack S,
// decay S (exponential fall time after the attack, 0 = none), release S (fade at the end), duty D (square),
// vib RATE SEMITONES, pan P (-1 left .. 1 right), soft K (one-pole low-pass, 1 = off, smaller is softer).
#pragma once
#include <filesystem>
#include <string>

namespace assets {

constexpr int kSampleRate = 22050;

// The WAV file bytes for a ".sfx" source.
std::string renderSound(const std::filesystem::path& sfxFile);

}  // namespace assets
