#include "page_presenter.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

namespace hop4 {

namespace {

bool Contains(std::string_view text, std::string_view part) {
    return std::search(text.begin(), text.end(), part.begin(), part.end(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           }) != text.end();
}

// The GL_RENDERER text of the OpenGL context current after SDL made an OpenGL renderer, or "".
std::string CurrentGlRenderer() {
    if (SDL_GL_GetCurrentContext() == nullptr) return "";
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (getString == nullptr) return "";
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* text = getString(kGlRenderer);
    return text ? reinterpret_cast<const char*>(text) : "";
}

}  // namespace

PresentPath ChoosePresentPath(std::string_view rendererName, std::uint32_t rendererFlags, std::string_view glRenderer,
                              int windowBytesPerPixel) {
    if (windowBytesPerPixel != 2 && windowBytesPerPixel != 4) return PresentPath::Renderer;
    if (rendererName == "software" || (rendererFlags & SDL_RENDERER_SOFTWARE) != 0) return PresentPath::WindowSurface;
    // Mesa's software rasterisers, as their GL_RENDERER text names them ("llvmpipe (LLVM 15.0.6, 256 bits)").
    for (std::string_view software : {"llvmpipe", "softpipe", "software rasterizer", "swrast"}) {
        if (Contains(glRenderer, software)) return PresentPath::WindowSurface;
    }
    return PresentPath::Renderer;
}

std::optional<PresentPath> PresentPathOverride(const char* value) {
    if (value == nullptr) return std::nullopt;
    if (std::string_view(value) == "renderer") return PresentPath::Renderer;
    if (std::string_view(value) == "surface") return PresentPath::WindowSurface;
    return std::nullopt;
}

PagePresenter::PagePresenter(SDL_Window* window, std::optional<PresentPath> path, int pageWidth, int pageHeight)
    : window_(window), pageWidth_(pageWidth), pageHeight_(pageHeight) {
    // Whole-number scaling of a pixel picture: nearest neighbour, never smoothed.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    const int windowBytes = SDL_BYTESPERPIXEL(SDL_GetWindowPixelFormat(window));
    if (path) {
        path_ = *path;
    } else if (renderer_ == nullptr) {
        path_ = PresentPath::WindowSurface;
    } else {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer_, &info);
        path_ = ChoosePresentPath(info.name ? info.name : "", info.flags, CurrentGlRenderer(), windowBytes);
    }
    if (path_ == PresentPath::WindowSurface && windowBytes != 2 && windowBytes != 4) path_ = PresentPath::Renderer;
    if (path_ == PresentPath::WindowSurface && !UseWindowSurface()) {
        // A video driver without a framebuffer of its own (Wayland in SDL 2.26): back to a renderer.
        path_ = PresentPath::Renderer;
        renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (path_ == PresentPath::Renderer) UseRenderer();
}

void PagePresenter::UseRenderer() {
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

bool PagePresenter::UseWindowSurface() {
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    // The window's own framebuffer (on X11 a shared-memory image), not a texture behind SDL's back, which
    // would bring OpenGL back.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr || (surface->format->BytesPerPixel != 2 && surface->format->BytesPerPixel != 4)) {
        return false;
    }
    SDL_PixelFormat* from = SDL_AllocFormat(SDL_PIXELFORMAT_RGB565);
    const bool wide = surface->format->BytesPerPixel == 4;
    if (wide) to32_.resize(65536);
    else to16_.resize(65536);
    for (std::uint32_t v = 0; v < 65536; ++v) {
        Uint8 r, g, b;
        SDL_GetRGB(v, from, &r, &g, &b);
        const Uint32 pixel = SDL_MapRGB(surface->format, r, g, b);
        if (wide) to32_[v] = pixel;
        else to16_[v] = static_cast<std::uint16_t>(pixel);
    }
    SDL_FreeFormat(from);
    return true;
}

PagePresenter::~PagePresenter() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
}

bool PagePresenter::DrawIntoWindowSurface(const Pixel565* pixels, bool withBars) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);  // made anew after the window changed size
    if (surface == nullptr) return false;
    const bool fresh = surface != barsSurface_ || surface->w != barsWidth_ || surface->h != barsHeight_;
    if (fresh || withBars) {
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        barsSurface_ = surface;
        barsWidth_ = surface->w;
        barsHeight_ = surface->h;
        placement_ = PlacePage(surface->w, surface->h, pageWidth_, pageHeight_);
    }
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    if (surface->format->BytesPerPixel == 4) {
        ScalePage(pixels, pageWidth_, pageHeight_, to32_.data(), surface->pixels, surface->pitch, surface->w,
                  surface->h, placement_);
    } else {
        ScalePage(pixels, pageWidth_, pageHeight_, to16_.data(), surface->pixels, surface->pitch, surface->w,
                  surface->h, placement_);
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return fresh || withBars;
}

void PagePresenter::ShowWindowSurface(bool whole) {
    if (whole) {
        SDL_UpdateWindowSurface(window_);
        return;
    }
    // Only the picture changes from frame to frame; the bars stay as they were drawn.
    SDL_Rect picture{std::max(0, placement_.x), std::max(0, placement_.y), std::min(barsWidth_, pageWidth_ * placement_.scale),
                     std::min(barsHeight_, pageHeight_ * placement_.scale)};
    SDL_UpdateWindowSurfaceRects(window_, &picture, 1);
}

void PagePresenter::Render(const Pixel565* pixels) {
    if (path_ == PresentPath::WindowSurface) {
        DrawIntoWindowSurface(pixels, false);
        return;
    }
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
    if (path_ == PresentPath::WindowSurface) {
        ShowWindowSurface(DrawIntoWindowSurface(pixels, false));
        return;
    }
    Render(pixels);
    SDL_RenderPresent(renderer_);
}

void PagePresenter::Present(const Surface& page) {
    if (page.width() != pageWidth_ || page.height() != pageHeight_) return;  // not a page of this screen
    Present(page.pixels().data());
}

void PagePresenter::Repaint(const Surface& page) {
    if (page.width() != pageWidth_ || page.height() != pageHeight_) return;
    if (path_ == PresentPath::WindowSurface) {
        ShowWindowSurface(DrawIntoWindowSurface(page.pixels().data(), true));
        return;
    }
    Present(page.pixels().data());
}

void PagePresenter::Clear() {
    if (path_ == PresentPath::WindowSurface) {
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        if (surface == nullptr) return;
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        SDL_UpdateWindowSurface(window_);
        return;
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderPresent(renderer_);
}

}  // namespace hop4
