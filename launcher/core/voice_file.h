// The recording an item names with "N_Voice": where it is, and whether it looks playable (a readable WAV file),
// without any sound library, so `kel6 --check` and the menu screens judge it alike.
#pragma once
#include <string>

#include "outcome.h"

// `voice` as a path: an absolute one as it is, a relative one in the folder of `menuFile`; empty for no voice.
std::string voiceFilePath(const std::string& voice, const std::string& menuFile);

// Done when `path` is a regular file that can be read and begins as a WAV file does; else the reason (English).
Outcome voiceFileReadable(const std::string& path);
