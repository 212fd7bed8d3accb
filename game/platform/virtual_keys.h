// SDL key codes to the Windows virtual-key codes the game's key tables are written in.
#pragma once
#include <cstdint>

namespace hop4 {

// The virtual-key code of an SDL key (SDL_Keycode); 0 for a key without one (it still counts as a press).
int16_t VirtualKeyFromSdl(int32_t sdlKeycode);

// Windows mouse button bits (1 left, 2 right, 4 middle) from an SDL button number (1 left, 2 middle, 3 right).
int16_t MouseButtonFromSdl(int sdlButton);

// Windows shift-state bits (1 Shift, 2 Ctrl, 4 Alt) from SDL's key modifiers (SDL_Keymod).
int16_t ShiftStateFromSdl(int sdlKeymod);

}  // namespace hop4
