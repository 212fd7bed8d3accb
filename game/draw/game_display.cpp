// Game's display procedures: making the pages, the font and the fixed sheets, loading sheets, the three
// text procedures and the page flip.
#include "canvas.h"
#include "game.h"
#include "sheet.h"
#include "text_draw.h"

namespace hop4 {

void DisplayPartsDeleter::operator()(DisplayParts* parts) const { delete parts; }

void Game::初期設定() {
    Primary = Surface(PageWidth, PageHeight);
    BackBuffer = Surface(PageWidth, PageHeight);
    const std::string fontPath = AppPath + "/data/font16.bin";
    try {
        Display.reset(new DisplayParts(BackBuffer, GlyphFont::Load(fontPath)));
    } catch (const FontError& e) {
        throw GameError(e.what());
    }
    SheetLoad(SheetName::StatusStrip, AppPath + "/data/null.bmp");
    SheetLoad(SheetName::HeroSheet, AppPath + "/data/syujinkou.bmp");
}

void Game::SheetLoad(SheetName sheet, const std::string& path) {
    if (!Display) return;
    Surface* target = nullptr;
    SheetShape shape;
    switch (sheet) {
        case SheetName::TitleSheet: target = &TitleSheet, shape = kTitleSheetShape; break;
        case SheetName::TileSheet: target = &TileSheet, shape = kTileSheetShape; break;
        case SheetName::FrontSheet: target = &FrontSheet, shape = kFrontSheetShape; break;
        case SheetName::HeroSheet: target = &HeroSheet, shape = kHeroSheetShape; break;
        case SheetName::StatusStrip: target = &StatusStrip, shape = kStatusStripShape; break;
    }
    try {
        *target = LoadSheet(platform, path, shape);  // the old sheet is released
    } catch (const SheetLoadError& e) {
        throw GameError(e.what());
    }
}

void Game::TextPr(int32_t X, int32_t Y, const std::string& S) {
    if (Display) hop4::TextPr(*Display, X, Y, S);
}

void Game::TextPr1(int32_t X, int32_t Y, const std::string& S) {
    if (Display) hop4::TextPr1(*Display, X, Y, S);
}

void Game::スタッフロール文字(int32_t 行, const std::string& 文字) {
    if (Display) hop4::スタッフロール文字(*Display, 行, 文字);
}

void Game::PageFlip() {
    if (!Display) return;
    // The pages change places; nothing is cleared, so the back buffer now holds the picture shown before.
    std::swap(Primary, BackBuffer);
    platform.present(Primary);
}

}  // namespace hop4
