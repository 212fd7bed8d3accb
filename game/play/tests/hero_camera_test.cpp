// The camera through whole frames: the hero's screen place settles ahead of its facing direction,
// the scroll values name the map cell at the screen's corner, and the walking picture follows x.
#include "play_fixture.h"

namespace hop4::testing {
namespace {

using Camera = PlayTest;

TEST_F(Camera, SettlesAt80FacingRightAndAt239FacingLeft) {
    map.fill(1, 11, 1, 39, U'C');
    start(Centre(9), Centre(10), MotionState::Walk, 4);
    form.ScreenX = 240;
    std::vector<int32_t> screenX;
    for (int k = 0; k < 15; ++k) {
        frame();
        screenX.push_back(form.ScreenX);
    }
    // 4 pixels forward less the lean of 16: 12 pixels to the left each frame, down to 80.
    EXPECT_EQ(screenX, (std::vector<int32_t>{228, 216, 204, 192, 180, 168, 156, 144, 132, 120, 108, 96, 84, 80, 80}));

    // Turned round (the Left key), the hero slows, turns and walks left; its screen place grows by 16
    // plus its movement each frame until it rests at 239.
    platform.keyDownAt(platform.tickCount(), vk::Left);
    std::vector<int32_t> moves, growth;
    for (int k = 0; k < 16; ++k) {
        const int32_t x = form.HeroX, sx = form.ScreenX;
        frame();
        moves.push_back(form.HeroX - x);
        growth.push_back(form.ScreenX - sx);
    }
    EXPECT_EQ(moves, (std::vector<int32_t>{3, 2, 1, 0, -1, -2, -2, -2, -3, -3, -3, -4, -4, -4, -4, -4}));
    EXPECT_EQ(growth, (std::vector<int32_t>{19, 18, 17, 16, 15, 14, 14, 14, 13, 13, 6, 0, 0, 0, 0, 0}));
    EXPECT_EQ(form.ScreenX, 239);
    EXPECT_EQ(form.HeroDir, -1);
    EXPECT_EQ(form.Motion, MotionState::Walk);  // the special key turns the hero without a jump
    EXPECT_TRUE(effects.sounds.empty());
}

TEST_F(Camera, ScrollValuesNameTheCellAtTheScreenCorner) {
    struct Case {
        int32_t heroX, heroY, screenX, screenY;
        int32_t col, row, offX, offY, screenYAfter;
    };
    const Case cases[] = {
        // left = 410 - 80 = 330: column 10 begins 2 pixels left of the screen, column 11 at x 22.
        // top = 344 - 176 = 168: row 5 begins 8 pixels above the screen, row 6 at y 24.
        {410, 344, 80, 176, 10, 5, 22, 24, 176},
        // left = 320 exactly: the offset of 32 becomes 31.
        {400, 344, 80, 176, 10, 5, 31, 24, 176},
        // left = 321: offset 31 as computed.
        {401, 344, 80, 176, 10, 5, 31, 24, 176},
        // Near the top: the row becomes 1 and the hero's screen place 48; the offset keeps its value.
        {400, 48, 80, 144, 10, 1, 31, 31, 48},
        // At the left edge of the map the screen begins in column 1.
        {272, 344, 239, 176, 1, 5, 31, 24, 176},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "hero " << c.heroX << "," << c.heroY);
        start(c.heroX, c.heroY, MotionState::Test);
        form.ScreenX = c.screenX;
        form.ScreenY = c.screenY;
        form.HeroDir = c.screenX == 80 ? 1 : -1;  // settled: the lean is cut by the limits
        frame();
        EXPECT_EQ(form.ScreenX, c.screenX);
        EXPECT_EQ(form.ScrollCol, c.col);
        EXPECT_EQ(form.ScrollRow, c.row);
        EXPECT_EQ(form.ScrollOffX, c.offX);
        EXPECT_EQ(form.ScrollOffY, c.offY);
        EXPECT_EQ(form.ScreenY, c.screenYAfter);
        EXPECT_EQ(form.HeroPrevX, form.HeroX);
        EXPECT_EQ(form.HeroPrevY, form.HeroY);
    }
}

TEST_F(Camera, WalkingPictureChangesEvery16Pixels) {
    const std::pair<int32_t, int32_t> cases[] = {{400, 1}, {415, 1}, {416, 2}, {432, 3}, {448, 0}, {464, 1}};
    for (const auto& [x, picture] : cases) {
        start(x, Centre(5), MotionState::Test);
        frame();
        EXPECT_EQ(form.WalkFrame, picture) << "at x " << x;
    }
}

}  // namespace
}  // namespace hop4::testing
