// What the main cycle needs of a menu screen: show the menu of one MenuDefinition and report the chosen item.
// The screens themselves (pictures, text grid, large text grid) live apart from this core.
#pragma once
#include <memory>
#include <stdexcept>
#include <string>

class MenuDefinition;
class LauncherPlatform;

enum class MenuScreenKind {
    Pictures,   // PictureScreen: six pictures (GType "Fz" and every value not named below)
    TextGrid,   // TextGridScreen: a grid of text labels in a normal window (GType "Gx")
    LargeText,  // LargeTextScreen: a grid of large text labels in a maximised window (GType "Gy")
};

// The screen that GType asks for, compared exactly ("gx" is not "Gx").
MenuScreenKind screenKindFor(const std::string& gtype);

class MenuScreen {
public:
    virtual ~MenuScreen() = default;
    // Shows the menu until the user chooses an item, then sets menu.DL_Index to its number (1-based)
    // and returns. Returning with DL_Index left at 0 means the window was closed without a choice.
    virtual void 同期(MenuDefinition& menu) = 0;
};

// Makes one screen per cycle; the main cycle releases it as soon as 同期 has returned.
class MenuScreenFactory {
public:
    virtual ~MenuScreenFactory() = default;
    virtual std::unique_ptr<MenuScreen> create(MenuScreenKind kind) = 0;
    // Called once the cycle's screen has been released, before the chosen block runs: the place to let
    // the window system take the window off the screen (key strokes of the block must not reach it).
    virtual void screenReleased() {}
};

// Thrown by a screen (or factory) that can never show a menu again: the display has gone, the
// input has ended. The main cycle then ends the launcher with the message, the screen saver restored.
struct MenuScreenGone : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Provided by the menu screens' library (or, until it exists, the placeholder chooser): the factory the
// kel6 program uses. It may take its own options out of argc / argv (after the menu path was taken).
std::unique_ptr<MenuScreenFactory> makeMenuScreenFactory(int& argc, char** argv, LauncherPlatform& platform);
