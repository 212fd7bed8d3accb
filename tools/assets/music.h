// Music from a small note language (MML style) to a standard MIDI file (format 1, 480 ticks per quarter note,
// General MIDI instruments).
//
//   title TEXT                     name stored in the file
//   tempo BPM                      starting tempo
//   track NAME channel N program P [volume V] [pan P] [reverb R] [chorus C]
//                                  starts a track (channel 1-16, 10 = drums; program 0-127 as in General MIDI);
//                                  the lines after it are the track's notes
// Notes of a track (blanks and line ends are ignored):
//   c d e f g a b  with + or # (sharp) or - (flat), a length (4 = quarter, 8 = eighth, 4. dotted) or none
//   r              rest          n36,8   note by number (drums)      (ceg)2   chord
//   o4 < >         octave        l8      default length              v100     velocity
//   q7             gate in eighths of the length (8 = legato)        &        tie to the next note
//   k-12           transpose     t140    tempo change                @NN      program change
//   [ ... ]3       repeat three times (may nest)                     |        bar line, ignored
// Every track ends at the same tick, the end of the longest, so a repeating piece loops cleanly.
#pragma once
#include <filesystem>
#include <string>

namespace assets {

std::string renderMusic(const std::filesystem::path& mmlFile);

}  // namespace assets
