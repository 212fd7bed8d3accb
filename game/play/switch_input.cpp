// The window's events on their way to the handlers, as a one-switch player needs them: every button change
// goes into Held, so the game knows how long the button has been held. With
// リピート無視 on, a key-down that auto-repeat made and a press that begins while another button is still down
// are no press at all, so a held switch gives one jump; Esc always ends the game. The joystick's presses
// follow the same rule (core/joystick_press.cpp).
#include "game.h"

namespace hop4 {

namespace {
// Esc ends the game however it arrives; every other key is the one button.
bool endsTheGame(int16_t keyCode) { return keyCode == vk::Escape; }
}  // namespace

void Game::onKeyDown(int16_t keyCode, int16_t shift) {
    const bool newHold = Held.keyDown(keyCode, GetTickCount());
    if (IgnoreRepeats && !newHold && !endsTheGame(keyCode)) return;
    Form_KeyDown(keyCode, shift);
}

void Game::onKeyRepeat(int16_t keyCode, int16_t shift) {
    if (IgnoreRepeats && !endsTheGame(keyCode)) return;
    Form_KeyDown(keyCode, shift);
}

void Game::onKeyUp(int16_t keyCode) { Held.keyUp(keyCode, GetTickCount()); }

void Game::onMouseDown(int16_t button, int16_t shift, float x, float y) {
    const bool newHold = Held.mouseDown(button, GetTickCount());
    if (IgnoreRepeats && !newHold) return;
    Form_MouseDown(button, shift, x, y);
}

void Game::onMouseUp(int16_t button) { Held.mouseUp(button, GetTickCount()); }

}  // namespace hop4
