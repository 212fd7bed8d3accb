// Presenting a page in an SDL window (SDL's dummy video driver): whole-number scaling, centred, black bars.
#include "page_presenter.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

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

Shown ShowIn(int windowW, int windowH, const Surface& page) {
    SDL_Window* window = SDL_CreateWindow("t", 0, 0, windowW, windowH, SDL_WINDOW_HIDDEN);
    EXPECT_NE(window, nullptr) << SDL_GetError();
    Shown shown{windowW, windowH, std::vector<Uint32>(static_cast<std::size_t>(windowW * windowH))};
    {
        PagePresenter presenter(window);
        presenter.Render(page.pixels().data());
        SDL_Rect all{0, 0, windowW, windowH};
        SDL_RenderSetLogicalSize(presenter.renderer(), 0, 0);  // read the whole window, not the logical view
        EXPECT_EQ(SDL_RenderReadPixels(presenter.renderer(), &all, SDL_PIXELFORMAT_ARGB8888, shown.argb.data(), windowW * 4), 0)
            << SDL_GetError();
    }
    SDL_DestroyWindow(window);
    return shown;
}

class PagePresenterTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError(); }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

TEST_F(PagePresenterTest, ScalesByWholeNumbersAndLetterboxes) {
    Surface page(320, 240, ToRgb565(0, 255, 0));
    page.set(0, 0, 0xFFFF);
    page.set(319, 239, ToRgb565(255, 0, 0));

    // 1000 x 600: factor 2 (not 2.5), a 640 x 480 picture centred at (180, 60).
    const Shown s = ShowIn(1000, 600, page);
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
    const Shown one = ShowIn(320, 240, page);
    EXPECT_EQ(one.page(0, 0), 0xFFFF);
    EXPECT_EQ(one.page(1, 1), ToRgb565(0, 255, 0));
    EXPECT_EQ(one.page(319, 239), ToRgb565(255, 0, 0));
}

}  // namespace
}  // namespace hop4
