// The system's default beep: the X server's bell, or a short tone on the sound device without X.
#pragma once

namespace system_beep {

void Beep();

}  // namespace system_beep
