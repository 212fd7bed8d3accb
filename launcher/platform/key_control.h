// Key events and the key state on X11, by Windows virtual-key code (virtual_key_table.h).
#pragma once
#include <cstdint>

#include "vbtext.h"

namespace M_KeyCon {

// True (-1) when the key, or the mouse button (codes 1 left, 2 right, 4 middle), is down right now.
// Generic codes count either side: 16 is down while either Shift key is.
vb::Flag KeyIsDown(int16_t vk);

// One key stroke: the key goes down and up again. Nothing when the code has no key on this keyboard.
void KeyStroke(int vk);

// A latch: releases the key when it is down, else presses it and leaves it down.
void ToggleKey(int vk);

}  // namespace M_KeyCon
