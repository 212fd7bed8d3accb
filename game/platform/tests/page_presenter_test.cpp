// Presenting a page in an SDL window (SDL's dummy video driver): whole-number scaling, centred, black bars,
// the same picture through a renderer and through the window's surface; our scaling loop pixel by pixel; the
// choice between the two ways.
#include "page_presenter.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "page_scaler.h"

namespace hop4 {
namespace {

struct Shown {
    int width, height;
    std::vector<Uint32> argb;
    Uint32 at(int x, int y) const { return argb[static_cast<std::size_t>(y * width + x)] & 0xFFFFFF; }
    // The colour at (x, y), each channel reduced to the page's 5/6/5 bits (SDL widens them its own way).
    Pixel565 page(int x, int y) const {
        const Uint32 c = at(x, y);
        return ToRgb565(static_cast<int>(c >> 16) | 7, static_cast<int>((c >> 8) & 0xFF) | 3, static_cast<int>(c & 0xFF) | 7);
    }
};

// Draws the page into a window of windowW x windowH the given way and reads back what the window would show.
Shown ShowIn(int windowW, int windowH, const Surface& page, PresentPath path) {
    SDL_Window* window = SDL_CreateWindow("t", 0, 0, windowW, windowH, SDL_WINDOW_HIDDEN);
    EXPECT_NE(window, nullptr) << SDL_GetError();
    Shown shown{windowW, windowH, std::vector<Uint32>(static_cast<std::size_t>(windowW * windowH))};
    {
        PagePresenter presenter(window, path);
        EXPECT_EQ(presenter.path(), path);
        presenter.Render(page.pixels().data());
        if (path == PresentPath::Renderer) {
            SDL_Rect all{0, 0, windowW, windowH};
            SDL_RenderSetLogicalSize(presenter.renderer(), 0, 0);  // read the whole window, not the logical view
            EXPECT_EQ(SDL_RenderReadPixels(presenter.renderer(), &all, SDL_PIXELFORMAT_ARGB8888, shown.argb.data(),
                                           windowW * 4),
                      0)
                << SDL_GetError();
        } else {
            EXPECT_EQ(presenter.renderer(), nullptr);
            SDL_Surface* surface = SDL_GetWindowSurface(window);
            EXPECT_EQ(SDL_ConvertPixels(windowW, windowH, surface->format->format, surface->pixels, surface->pitch,
                                        SDL_PIXELFORMAT_ARGB8888, shown.argb.data(), windowW * 4),
                      0)
                << SDL_GetError();
        }
    }
    SDL_DestroyWindow(window);
    return shown;
}

class PagePresenterTest : public ::testing::TestWithParam<PresentPath> {
protected:
    void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError(); }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

TEST_P(PagePresenterTest, ScalesByWholeNumbersAndLetterboxes) {
    Surface page(320, 240, ToRgb565(0, 255, 0));
    page.set(0, 0, 0xFFFF);
    page.set(319, 239, ToRgb565(255, 0, 0));

    // 1000 x 600: factor 2 (not 2.5), a 640 x 480 picture centred at (180, 60).
    const Shown s = ShowIn(1000, 600, page, GetParam());
    EXPECT_EQ(s.page(180, 60), 0xFFFF);
    EXPECT_EQ(s.page(181, 61), 0xFFFF);
    EXPECT_EQ(s.page(182, 62), ToRgb565(0, 255, 0));
    EXPECT_EQ(s.page(819, 539), ToRgb565(255, 0, 0));
    EXPECT_EQ(s.page(818, 538), ToRgb565(255, 0, 0));
    EXPECT_EQ(s.at(179, 300), 0u);  // bars
    EXPECT_EQ(s.at(820, 300), 0u);
    EXPECT_EQ(s.at(500, 59), 0u);
    EXPECT_EQ(s.at(500, 540), 0u);
    EXPECT_EQ(s.at(0, 0), 0u);

    // Exactly the page size: one to one.
    const Shown one = ShowIn(320, 240, page, GetParam());
    EXPECT_EQ(one.page(0, 0), 0xFFFF);
    EXPECT_EQ(one.page(1, 1), ToRgb565(0, 255, 0));
    EXPECT_EQ(one.page(319, 239), ToRgb565(255, 0, 0));
}

INSTANTIATE_TEST_SUITE_P(BothWays, PagePresenterTest,
                         ::testing::Values(PresentPath::Renderer, PresentPath::WindowSurface),
                         [](const auto& info) { return info.param == PresentPath::Renderer ? "Renderer" : "WindowSurface"; });

// Both ways show the same window, pixel for pixel, for a page of many colours (800 x 600: scale 2, bars).
TEST(PagePresenterPaths, ShowTheSameWindow) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    Surface page(320, 240);
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) page.set(x, y, static_cast<Pixel565>(x * 205 + y * 73));
    const Shown renderer = ShowIn(800, 600, page, PresentPath::Renderer);
    const Shown surface = ShowIn(800, 600, page, PresentPath::WindowSurface);
    int differing = 0;
    for (std::size_t i = 0; i < renderer.argb.size(); ++i) differing += (renderer.argb[i] & 0xFFFFFF) != (surface.argb[i] & 0xFFFFFF);
    EXPECT_EQ(differing, 0);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(PagePlacement, LargestWholeScaleCentred) {
    struct Case {
        int w, h, scale, x, y;
    } cases[] = {
        {800, 600, 2, 80, 60},   {640, 480, 2, 0, 0},       {1000, 600, 2, 180, 60}, {320, 240, 1, 0, 0},
        {1920, 1080, 4, 320, 60}, {959, 719, 2, 159, 119}, {300, 200, 1, -10, -20},
    };
    for (const Case& c : cases) {
        const PagePlacement p = PlacePage(c.w, c.h, 320, 240);
        EXPECT_EQ(p.scale, c.scale) << c.w << "x" << c.h;
        EXPECT_EQ(p.x, c.x) << c.w << "x" << c.h;
        EXPECT_EQ(p.y, c.y) << c.w << "x" << c.h;
    }
}

// A 4 x 3 page of distinct values into targets of both pixel sizes, inside and cut at the edges: every
// target pixel is the page pixel it covers, through the colour table, or untouched outside the picture.
template <typename TargetPixel>
void CheckScaling(int targetW, int targetH, PagePlacement placement) {
    const int pw = 4, ph = 3;
    std::vector<Pixel565> page(pw * ph);
    for (int i = 0; i < pw * ph; ++i) page[i] = static_cast<Pixel565>(100 + i);
    std::vector<TargetPixel> colours(65536);
    for (std::size_t v = 0; v < colours.size(); ++v) colours[v] = static_cast<TargetPixel>(v * 3 + 1);
    const TargetPixel untouched = 7;
    const int pitchPixels = targetW + 3;  // rows longer than the picture, as real surfaces may have
    std::vector<TargetPixel> target(static_cast<std::size_t>(pitchPixels * targetH), untouched);
    ScalePage(page.data(), pw, ph, colours.data(), target.data(), pitchPixels * static_cast<int>(sizeof(TargetPixel)),
              targetW, targetH, placement);
    for (int y = 0; y < targetH; ++y) {
        for (int x = 0; x < pitchPixels; ++x) {
            const int px = x - placement.x, py = y - placement.y;
            const bool inside = x < targetW && px >= 0 && py >= 0 && px < pw * placement.scale && py < ph * placement.scale;
            const TargetPixel expected =
                inside ? colours[page[static_cast<std::size_t>(py / placement.scale * pw + px / placement.scale)]] : untouched;
            ASSERT_EQ(target[static_cast<std::size_t>(y * pitchPixels + x)], expected)
                << sizeof(TargetPixel) << " bytes, scale " << placement.scale << " at " << x << "," << y;
        }
    }
}

TEST(PageScaler, EveryPixelFromThePixelItCovers) {
    const struct {
        int w, h;
        PagePlacement placement;
    } cases[] = {
        {4, 3, {1, 0, 0}},     // one to one
        {14, 11, {3, 1, 1}},   // scale 3 with bars on every side
        {8, 6, {2, 0, 0}},     // scale 2 filling the target
        {3, 2, {1, -1, -1}},   // a target smaller than the page: its middle, cut
        {10, 4, {2, 3, -1}},   // cut at the top and bottom, bars left and right
    };
    for (const auto& c : cases) {
        CheckScaling<std::uint32_t>(c.w, c.h, c.placement);
        CheckScaling<std::uint16_t>(c.w, c.h, c.placement);
    }
}

TEST(PresentPathChoice, TheWindowSurfaceWhereTheOnlyRendererWorksOnTheProcessor) {
    struct Case {
        const char* name;
        Uint32 flags;
        const char* gl;
        int bytes;
        PresentPath path;
    } cases[] = {
        {"opengl", SDL_RENDERER_ACCELERATED, "llvmpipe (LLVM 15.0.6, 256 bits)", 4, PresentPath::WindowSurface},
        {"opengles2", SDL_RENDERER_ACCELERATED, "softpipe", 4, PresentPath::WindowSurface},
        {"opengl", SDL_RENDERER_ACCELERATED, "Software Rasterizer", 4, PresentPath::WindowSurface},
        {"opengl", SDL_RENDERER_ACCELERATED, "zink (llvmpipe (LLVM 15.0.6, 256 bits))", 4, PresentPath::WindowSurface},
        {"software", SDL_RENDERER_SOFTWARE, "", 4, PresentPath::WindowSurface},
        {"software", SDL_RENDERER_SOFTWARE, "", 2, PresentPath::WindowSurface},
        {"opengl", SDL_RENDERER_ACCELERATED, "AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)", 4, PresentPath::Renderer},
        {"opengl", SDL_RENDERER_ACCELERATED, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", 4, PresentPath::Renderer},
        {"opengles2", SDL_RENDERER_ACCELERATED, "", 4, PresentPath::Renderer},  // the driver's name unknown
        {"software", SDL_RENDERER_SOFTWARE, "", 3, PresentPath::Renderer},  // pixels our loop does not write
    };
    for (const Case& c : cases) EXPECT_EQ(ChoosePresentPath(c.name, c.flags, c.gl, c.bytes), c.path) << c.name << " " << c.gl;
    EXPECT_EQ(PresentPathOverride("renderer"), PresentPath::Renderer);
    EXPECT_EQ(PresentPathOverride("surface"), PresentPath::WindowSurface);
    EXPECT_EQ(PresentPathOverride("gl"), std::nullopt);
    EXPECT_EQ(PresentPathOverride(nullptr), std::nullopt);
}

}  // namespace
}  // namespace hop4
