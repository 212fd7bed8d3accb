// Drawing into the game's back buffer. The back buffer keeps a foreground colour (outlines, lines, text),
// a fill colour (box interiors) and a fill style until they are set again; Canvas is that state together
// with the drawing operations every part of the game uses. DisplayParts is Game's display object:
// the canvas on Game::BackBuffer, the font and the map effects' kept state. No SDL here.
//
// Screens draw through Game::Display once 初期設定 has made it:
//     Display->SetForeColor(0, 0, 0); Display->SetFillColor(0, 0, 0); Display->SetFillStyle(FillStyle::Solid);
//     Display->BoxFill(0, 0, 320, 240); TextPr(10, 20, "…"); PageFlip();
#pragma once
#include <cstdint>
#include <random>
#include <string_view>

#include "effect_state.h"
#include "font.h"
#include "surface.h"

namespace hop4 {

enum class FillStyle {
    Solid = 0,        // box interiors take the fill colour
    Transparent = 1,  // boxes are outlines only (the state a fresh back buffer starts in)
};

class Canvas {
public:
    // Draws into `target` (which must outlive the canvas); text needs a font.
    explicit Canvas(Surface& target, const GlyphFont* font = nullptr) : target_(&target), font_(font) {}

    Surface& target() { return *target_; }
    void setFont(const GlyphFont* font) { font_ = font; }
    const GlyphFont* font() const { return font_; }

    // Colours as (R, G, B) 0..255, reduced to the display's 16-bit format.
    void SetForeColor(int r, int g, int b) { foreColor_ = ToRgb565(r, g, b); }
    void SetFillColor(int r, int g, int b) { fillColor_ = ToRgb565(r, g, b); }
    void SetFillStyle(FillStyle style) { fillStyle_ = style; }
    Pixel565 foreColor() const { return foreColor_; }
    Pixel565 fillColor() const { return fillColor_; }
    FillStyle fillStyle() const { return fillStyle_; }

    // Copies `source` of `sheet` so that its top-left corner lands at (dx, dy); keyed skips the sheet's
    // transparent black. A rectangle that leaves its sheet draws nothing and is no error.
    void SheetCopy(int dx, int dy, const Surface& sheet, const Rect& source, bool keyed) {
        CopyRect(*target_, dx, dy, sheet, source, keyed);
    }
    // The box (x1, y1)-(x2, y2), right and bottom excluded: outline in the foreground colour, the inside
    // in the fill colour when the fill style is solid.
    void BoxFill(int x1, int y1, int x2, int y2) {
        DrawBox(*target_, x1, y1, x2, y2, foreColor_, fillStyle_ == FillStyle::Solid, fillColor_);
    }
    // A line in the foreground colour; the end point is not drawn.
    void LineDraw(int x1, int y1, int x2, int y2) { DrawLine(*target_, x1, y1, x2, y2, foreColor_); }
    // The text with its top-left corner at (x, y) in the foreground colour; pixels between glyphs untouched.
    void TextDraw(int x, int y, std::string_view utf8) {
        if (font_ != nullptr) font_->draw(*target_, x, y, utf8, foreColor_);
    }

private:
    Surface* target_;
    const GlyphFont* font_;
    Pixel565 foreColor_ = 0;
    Pixel565 fillColor_ = 0;
    FillStyle fillStyle_ = FillStyle::Transparent;
};

// Game's display object, made by 初期設定 and kept until the program ends.
struct DisplayParts : Canvas {
    DisplayParts(Surface& backBuffer, GlyphFont textFont) : Canvas(backBuffer), font(std::move(textFont)) {
        setFont(&font);
    }
    DisplayParts(const DisplayParts&) = delete;
    DisplayParts& operator=(const DisplayParts&) = delete;

    GlyphFont font;
    EffectState effects;  // the map effects' kept values: all 0 at start, never reset
    std::mt19937 rainRandom{20240601u};
};

}  // namespace hop4
