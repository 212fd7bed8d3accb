#include "page_presenter.h"

#include <SDL.h>

#include <string>

namespace hop4 {

PagePresenter::PagePresenter(SDL_Window* window, int pageWidth, int pageHeight)
    : pageWidth_(pageWidth), pageHeight_(pageHeight) {
    // Whole-number scaling of a pixel picture: nearest neighbour, never smoothed.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_ == nullptr) throw PresenterError(std::string("画面を作れません (renderer): ") + SDL_GetError());
    if (SDL_RenderSetLogicalSize(renderer_, pageWidth_, pageHeight_) != 0 ||
        SDL_RenderSetIntegerScale(renderer_, SDL_TRUE) != 0) {
        const std::string error = SDL_GetError();
        SDL_DestroyRenderer(renderer_);
        throw PresenterError("画面を作れません (scaling): " + error);
    }
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING, pageWidth_, pageHeight_);
    if (texture_ == nullptr) {
        const std::string error = SDL_GetError();
        SDL_DestroyRenderer(renderer_);
        throw PresenterError("画面を作れません (texture): " + error);
    }
}

PagePresenter::~PagePresenter() {
    SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
}

void PagePresenter::Render(const Pixel565* pixels) {
    SDL_UpdateTexture(texture_, nullptr, pixels, pageWidth_ * static_cast<int>(sizeof(Pixel565)));
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);  // the letterbox bars
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
}

void PagePresenter::Present(const Pixel565* pixels) {
    Render(pixels);
    SDL_RenderPresent(renderer_);
}

void PagePresenter::Present(const Surface& page) {
    if (page.width() != pageWidth_ || page.height() != pageHeight_) return;  // not a page of this screen
    Present(page.pixels().data());
}

}  // namespace hop4
