// Shows the game's 320 x 240 RGB565 page in an SDL window, scaled by the largest whole number that fits the
// window and centred with black bars around it (letterbox). Two ways, chosen once per window:
//   - Renderer: one streaming texture scaled by an SDL renderer; kept where a graphics card does the scaling.
//   - WindowSurface: where the only renderer works on the processor (SDL's software renderer, or OpenGL on a
//     software rasteriser such as Mesa's llvmpipe, which SDL reports as accelerated), the page is scaled by
//     our own loop (page_scaler.h) straight into the window's surface, without OpenGL and its threads.
// HOP4_PRESENT=renderer or =surface overrides the choice, for a machine where it guesses wrong.
// The window belongs to the platform layer; the presenter only draws into it.
#pragma once
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "page_scaler.h"
#include "surface.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace hop4 {

struct PresenterError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

enum class PresentPath { Renderer, WindowSurface };

// The choice, from the renderer SDL made for the window (its name and flags from SDL_GetRendererInfo, and
// for an OpenGL renderer the driver's GL_RENDERER text, else "") and the window's bytes per pixel: the
// window surface when that renderer works on the processor and our loop can write the window's pixels
// (2 or 4 bytes).
PresentPath ChoosePresentPath(std::string_view rendererName, std::uint32_t rendererFlags, std::string_view glRenderer,
                              int windowBytesPerPixel);

// The path HOP4_PRESENT's value asks for ("renderer", "surface"); none for anything else or nullptr.
std::optional<PresentPath> PresentPathOverride(const char* value);

class PagePresenter {
public:
    // Makes a renderer for the window and keeps it or changes to the window surface as ChoosePresentPath says;
    // `path` (tests, HOP4_PRESENT) decides instead. Throws PresenterError.
    explicit PagePresenter(SDL_Window* window, std::optional<PresentPath> path = std::nullopt, int pageWidth = 320,
                           int pageHeight = 240);
    ~PagePresenter();
    PagePresenter(const PagePresenter&) = delete;
    PagePresenter& operator=(const PagePresenter&) = delete;

    // Draws the page (pageWidth x pageHeight RGB565 pixels, top row first) into the window and shows it.
    void Present(const Pixel565* pixels);
    void Present(const Surface& page);
    // The same, drawing the black bars too: for a window uncovered or resized.
    void Repaint(const Surface& page);
    // A black window.
    void Clear();
    // Only the drawing part, for checking what would be shown before it is shown: into the renderer's target
    // (read back with SDL_RenderReadPixels) or the window's surface.
    void Render(const Pixel565* pixels);

    PresentPath path() const { return path_; }
    SDL_Renderer* renderer() const { return renderer_; }  // nullptr on the window-surface path

private:
    void UseRenderer();
    // False when the window has no surface our loop can write (the caller goes back to a renderer).
    bool UseWindowSurface();
    // The window-surface path's drawing; true when the bars were drawn too (the surface is new or resized).
    bool DrawIntoWindowSurface(const Pixel565* pixels, bool withBars);
    void ShowWindowSurface(bool whole);

    SDL_Window* window_;
    PresentPath path_ = PresentPath::Renderer;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int pageWidth_;
    int pageHeight_;
    // Every RGB565 value in the target's own pixel format: converting the page ourselves spares the renderer
    // a format conversion inside every scaled copy, and is the colour table of our scaling loop.
    std::vector<std::uint32_t> to32_;
    std::vector<std::uint16_t> to16_;
    // The window surface the bars were last drawn into, and its size.
    const void* barsSurface_ = nullptr;
    int barsWidth_ = 0;
    int barsHeight_ = 0;
    PagePlacement placement_;
};

}  // namespace hop4
