// Key and mouse presses in play. Every key, mouse button and joystick button is the one action press
// (KeyHit; several before a frame count as one). With special keys on, a few keys act directly:
// arrows face or nudge the hero, S stops it, R lifts the frame limit. Escape always ends the game. While a
// route is replayed (--replay) Escape is the only key that does anything.
// Keyboard auto-repeat arrives as repeated key-downs, and each of them is a press (unless リピート無視 is on:
// switch_input.cpp drops them before they get here). While the one-button choice is open every key but Escape
// is only the button.
#include "game.h"

namespace hop4 {

void Game::Form_KeyDown(int16_t KeyCode, int16_t Shift) {
    (void)Shift;  // the shift state has no meaning in play
    if (KeyCode == vk::Escape) Allend();
    if (Replaying) return;  // a replayed route takes no other key
    if (ChoiceOpen) {       // the one-button choice is paused play: every key is only the button
        KeyHit = vb::True;
        return;
    }
    if (SpecialKeys == vb::False) {
        KeyHit = vb::True;
        return;
    }
    switch (KeyCode) {
        case vk::R:  // for the rest of the run; the settings file keeps its rate
            FramePeriod = 0;
            break;
        case vk::S:
            HeroVX = 0;
            HeroVY = 0;
            Motion = MotionState::Walk;
            break;
        case vk::Down:  // "test": no gravity and no motion update, one pixel per key event
            HeroVY = 0;
            HeroY = HeroY + 1;
            Motion = MotionState::Test;
            break;
        case vk::Up:
            HeroVY = 0;
            HeroY = HeroY - 1;
            Motion = MotionState::Test;
            break;
        case vk::Right: HeroDir = 1; break;
        case vk::Left: HeroDir = -1; break;
        default: KeyHit = vb::True; break;
    }
}

void Game::Form_MouseDown(int16_t Button, int16_t Shift, float X, float Y) {
    (void)Button, (void)Shift, (void)X, (void)Y;  // any button anywhere is a press
    if (Replaying) return;
    KeyHit = vb::True;
}

}  // namespace hop4
