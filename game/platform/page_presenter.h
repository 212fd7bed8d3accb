// Shows the game's 320 x 240 RGB565 page in an SDL window: one streaming texture, scaled by the largest
// whole number that fits the window, centred with black bars around it (letterbox). The window belongs
// to the platform layer; the presenter only draws into it.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "surface.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace hop4 {

struct PresenterError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class PagePresenter {
public:
    // Makes a renderer for the window (hardware if there is one, else software); throws PresenterError.
    explicit PagePresenter(SDL_Window* window, int pageWidth = 320, int pageHeight = 240);
    ~PagePresenter();
    PagePresenter(const PagePresenter&) = delete;
    PagePresenter& operator=(const PagePresenter&) = delete;

    // Draws the page (pageWidth x pageHeight RGB565 pixels, top row first) into the window and shows it.
    void Present(const Pixel565* pixels);
    void Present(const Surface& page);
    // Only the drawing part, for checking what would be shown (SDL_RenderReadPixels) before it is shown.
    void Render(const Pixel565* pixels);

    SDL_Renderer* renderer() const { return renderer_; }

private:
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int pageWidth_;
    int pageHeight_;
    // Every RGB565 value in the window's own 32-bit format: converting the page ourselves spares the
    // renderer a format conversion inside every scaled copy (three times the work in a software renderer).
    std::vector<std::uint32_t> to32_;
};

}  // namespace hop4
