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
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, pageWidth_, pageHeight_);
    if (texture_ == nullptr) {
        const std::string error = SDL_GetError();
        SDL_DestroyRenderer(renderer_);
        throw PresenterError("画面を作れません (texture): " + error);
    }
    // The colours exactly as SDL itself widens 16-bit pixels.
    SDL_PixelFormat* from = SDL_AllocFormat(SDL_PIXELFORMAT_RGB565);
    SDL_PixelFormat* to = SDL_AllocFormat(SDL_PIXELFORMAT_RGB888);
    to32_.resize(65536);
    for (std::uint32_t v = 0; v < 65536; ++v) {
        Uint8 r, g, b;
        SDL_GetRGB(v, from, &r, &g, &b);
        to32_[v] = SDL_MapRGB(to, r, g, b);
    }
    SDL_FreeFormat(from);
    SDL_FreeFormat(to);
}

PagePresenter::~PagePresenter() {
    SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
}

void PagePresenter::Render(const Pixel565* pixels) {
    void* target = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &target, &pitch) == 0) {
        for (int y = 0; y < pageHeight_; ++y) {
            auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target) + y * pitch);
            const Pixel565* in = pixels + static_cast<std::size_t>(y) * pageWidth_;
            for (int x = 0; x < pageWidth_; ++x) out[x] = to32_[in[x]];
        }
        SDL_UnlockTexture(texture_);
    }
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
