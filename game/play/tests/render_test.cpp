// One frame of play on screen: the scrolled background grid with its cut edge cells, the hero picture,
// the animated foreground, the status line, and the map effects with their state kept across stages.
#include "render.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "canvas.h"
#include "cell_pictures.h"
#include "effects.h"
#include "font_fixture.h"
#include "game.h"
#include "game_folder.h"
#include "harness.h"
#include "map_text.h"
#include "play_fixture.h"
#include "temp_folder.h"

namespace hop4 {
namespace {

constexpr Pixel565 kUntouched = 0xFFFF;  // no sheet below holds this value

// Background picture n, column sx, row sy of its cell: 0x0000..0x27FF.
constexpr Pixel565 TileCode(int n, int sx, int sy) { return static_cast<Pixel565>(n << 10 | sx << 5 | sy); }
// Foreground picture n in animation band b (0..2): 0x4000..0xE7FF, never black.
constexpr Pixel565 FrontCode(int b, int n, int sx, int sy) {
    return static_cast<Pixel565>((b + 1) << 14 | n << 10 | sx << 5 | sy);
}

Surface CodedTileSheet() {
    Surface s(320, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 320; ++x) s.set(x, y, TileCode(x / 32, x % 32, y));
    return s;
}

Surface CodedFrontSheet() {
    Surface s(320, 98);
    for (int y = 0; y < 98; ++y)
        for (int x = 0; x < 320; ++x) s.set(x, y, y % 33 == 32 ? 0 : FrontCode(y / 33, x / 32, x % 32, y % 33));
    s.setTransparentBlack(true);
    return s;
}

// Hero picture k facing right: 0x1000 + k, facing left: 0x2000 + k; pixel (5, 5) of each picture black.
Surface CodedHeroSheet() {
    Surface s(66, 330);
    for (int k = 0; k < 10; ++k) {
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                s.set(x, 33 * k + y, static_cast<Pixel565>(0x1000 + k));
                s.set(33 + x, 33 * k + y, static_cast<Pixel565>(0x2000 + k));
            }
        }
        s.set(5, 33 * k + 5, 0);
        s.set(38, 33 * k + 5, 0);
    }
    s.setTransparentBlack(true);
    return s;
}

int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
int Mod(int a, int b) { return ((a % b) + b) % b; }

class RenderTest : public ::testing::Test {
protected:
    HeadlessPlatform platform;
    Game form{platform, "/nonexistent-hop4-app", "/nonexistent-hop4-app/hop4.ini"};
    testing::MapBuilder map{40, 20};

    void SetUp() override {
        platform.openDisplay();
        form.Primary = Surface(320, 240);
        form.BackBuffer = Surface(320, 240);
        form.Display.reset(new DisplayParts(form.BackBuffer, GlyphFont::Load(testing::ShippedFontPath())));
        form.ScreenX = 100;
        form.ScreenY = 100;
    }

    // Draws one frame over an untouched page and returns the page shown.
    const Surface& Frame() {
        map.install(form);
        form.BackBuffer.fill(kUntouched);
        form.ゲーム表示();
        return platform.lastPage();
    }
};

TEST_F(RenderTest, BackgroundGridFollowsTheScrollAndCutsTheEdgeCells) {
    // Letters in a pattern over the map, including blanks, lower case and letters that are no picture.
    const std::u32string letters = U"ABCDEFGHI Zb";
    for (int r = 1; r <= 20; ++r)
        for (int c = 1; c <= 40; ++c) map.back(c, r, letters[static_cast<std::size_t>((3 * c + r) % letters.size())]);
    form.TileSheet = CodedTileSheet();

    struct Offsets {
        int ox, oy;
    } offsets[] = {{1, 5}, {31, 31}, {16, 1}};
    for (const Offsets& o : offsets) {
        form.ScrollCol = 3;
        form.ScrollRow = 2;
        form.ScrollOffX = o.ox;
        form.ScrollOffY = o.oy;
        const Surface& page = Frame();
        for (int y = 0; y < 224; ++y) {
            for (int x = 0; x < 320; ++x) {
                const int c = form.ScrollCol + 1 + FloorDiv(x - o.ox, 32);
                const int r = form.ScrollRow + 1 + FloorDiv(y - o.oy, 32);
                const Pixel565 expected =
                    TileCode(pictures::BackPicture(form.BackMap.cell(c, r)), Mod(x - o.ox, 32), Mod(y - o.oy, 32));
                ASSERT_EQ(page.at(x, y), expected) << "offsets " << o.ox << "," << o.oy << " at " << x << "," << y;
            }
        }
    }
    // With ScrollOffX = 1 the left partial column is one pixel wide, the right one starts at x = 289.
    form.ScrollOffX = 1;
    form.ScrollOffY = 5;
    const Surface& page = Frame();
    EXPECT_EQ(page.at(0, 50) >> 5 & 31, 31);   // the last pixel column of its cell
    EXPECT_EQ(page.at(1, 50) >> 5 & 31, 0);    // a whole cell begins
    EXPECT_EQ(page.at(289, 50) >> 5 & 31, 0);  // the right partial cell
    EXPECT_EQ(page.at(318, 50) >> 5 & 31, 29);
    EXPECT_EQ(page.at(319, 50) >> 5 & 31, 30);  // the screen's last column, as the rest of the cell
}

// Nothing of an earlier page (the intro's colours, say) stays anywhere on the play page, whatever the
// scroll: the background grid covers the play field to its last row and column, the status strip the rest.
TEST_F(RenderTest, NoPixelKeepsAnEarlierPage) {
    const Pixel565 earlier = ToRgb565(255, 0, 255);  // in no sheet here, nor the status text's white
    form.TileSheet = CodedTileSheet();
    form.StatusStrip = Surface(320, 16, 0x0841);
    map.install(form);
    for (int ox = 1; ox <= 31; ++ox) {
        for (int oy = 1; oy <= 31; ++oy) {
            form.ScrollOffX = ox;
            form.ScrollOffY = oy;
            form.BackBuffer.fill(earlier);
            form.ゲーム表示();
            int kept = 0;
            for (Pixel565 p : platform.lastPage().pixels()) kept += p == earlier;
            ASSERT_EQ(kept, 0) << "offsets " << ox << "," << oy;
        }
    }
}

TEST_F(RenderTest, ForegroundIsAnimatedKeyedAndJToNDrawNothing) {
    form.ScrollCol = 1;
    form.ScrollRow = 1;
    form.ScrollOffX = 1;
    form.ScrollOffY = 1;
    form.FrontSheet = CodedFrontSheet();
    // Grid row i is map row 2 + i; grid column j is map column 2 + j.
    const char32_t row[] = U"ABJKLMNOI";  // j = 0..8
    for (int j = 0; j < 9; ++j) map.front(2 + j, 2, row[j]);
    map.front(11, 2, U'C');  // j = 9: the right cell reaches the screen's last column
    map.front(11, 8, U'C');  // j = 9 in grid row 6 as well

    const double phases[] = {0, 1.5, 2.0, 3.9};
    const int bands[] = {0, 1, 2, 1};
    for (int p = 0; p < 4; ++p) {
        form.AnimPhase = phases[p];
        const Surface& page = Frame();
        const int y = 1 + 10;                                               // row 10 of grid row 0
        EXPECT_EQ(page.at(1 + 5, y), FrontCode(bands[p], 1, 5, 10)) << p;   // A
        EXPECT_EQ(page.at(33 + 7, y), FrontCode(bands[p], 2, 7, 10)) << p;  // B
        for (int j = 2; j <= 7; ++j) EXPECT_EQ(page.at(1 + 32 * j + 16, y), kUntouched) << "J..N, O at j = " << j;
        EXPECT_EQ(page.at(1 + 256 + 3, y), FrontCode(bands[p], 9, 3, 10)) << p;  // I
        EXPECT_EQ(page.at(319, y), FrontCode(bands[p], 3, 30, 10)) << p;
        EXPECT_EQ(page.at(319, 1 + 192 + 10), FrontCode(bands[p], 3, 30, 10)) << p;
    }
    // The transparent black between the animation rows never shows: row 32 of band 0 is not read.
    form.AnimPhase = 0;
    const Surface& page = Frame();
    EXPECT_EQ(page.at(1 + 5, 1 + 31), FrontCode(0, 1, 5, 31));
    EXPECT_EQ(page.at(1 + 5, 1 + 32), kUntouched);
}

TEST(RenderPictures, HeroPictureByMotion) {
    struct Case {
        MotionState motion;
        double tick, vy;
        int walk, k;
    } cases[] = {
        {MotionState::Walk, 0, 0, 0, 0},         {MotionState::Walk, 0, 0, 1, 1},
        {MotionState::Walk, 0, 0, 2, 2},         {MotionState::Walk, 0, 0, 3, 1},
        {MotionState::Fall, 2, 5, 2, 2},         {MotionState::Rise, 1, -3, 3, 1},
        {MotionState::TurnJump, 0, -5, 0, 5},    {MotionState::TurnJump, 1, -5, 0, 4},
        {MotionState::TurnJump, 2, 5, 0, 3},     {MotionState::TurnJump, 3, 5, 0, 0},
        {MotionState::AirDash, 0, 0, 0, 8},      {MotionState::AirDash, 1, 0, 0, 9},
        {MotionState::AirDash, 2, 0, 0, 8},      {MotionState::AirDash, 3, 0, 0, 9},
        {MotionState::VerticalDash, 0, 0, 0, 6}, {MotionState::VerticalDash, 3, 0, 0, 7},
        {MotionState::Glide, 2, 2, 1, 3},        {MotionState::Jump, 0, -1, 2, 2},
        {MotionState::Jump, 0, 0, 2, 0},         {MotionState::WallJump, 3, -15, 1, 2},
        {MotionState::WallJump, 3, 4, 1, 0},     {MotionState::Test, 0, 0, 3, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HeroPicture(c.motion, c.tick, c.vy, c.walk), c.k)
            << c.motion << " " << c.tick << " " << c.vy << " " << c.walk;
    }
    // Walking, the picture follows HeroX in steps of 16 pixels: 0, 1, 2, 1, 0, ...
    const int expected[] = {0, 1, 2, 1, 0};
    for (int step = 0; step < 5; ++step) {
        const int walkFrame = ((256 + 16 * step) / 16) % 4;
        EXPECT_EQ(HeroPicture(MotionState::Walk, 0, 0, walkFrame), expected[step]) << step;
    }
}

TEST_F(RenderTest, HeroIsCopiedKeyedCentredOnItsScreenPlaceFacingItsWay) {
    form.HeroSheet = CodedHeroSheet();
    form.ScrollOffX = form.ScrollOffY = 1;
    form.Motion = MotionState::TurnJump;
    form.MotionTick = 1;  // picture 4
    for (int dir : {1, -1}) {
        form.HeroDir = dir;
        form.ScreenX = 80;
        form.ScreenY = 176;
        const Surface& page = Frame();
        const Pixel565 colour = static_cast<Pixel565>((dir == 1 ? 0x1000 : 0x2000) + 4);
        EXPECT_EQ(page.at(64, 160), colour);
        EXPECT_EQ(page.at(95, 191), colour);
        EXPECT_EQ(page.at(63, 160), kUntouched);
        EXPECT_EQ(page.at(96, 191), kUntouched);
        EXPECT_EQ(page.at(64, 192), kUntouched);
        EXPECT_EQ(page.at(64 + 5, 160 + 5), kUntouched);  // transparent black
    }
}

TEST(RenderPictures, StatusTextTakesFourCharactersOfTheNumber) {
    EXPECT_EQ(StatusText(7), "コイン 7  ");
    EXPECT_EQ(StatusText(12), "コイン 12 ");
    EXPECT_EQ(StatusText(0), "コイン 0  ");
    EXPECT_EQ(StatusText(1234), "コイン 123");
}

// The strip's top 16 rows at the foot of the page, and "コイン" with the coins in white over it: three
// full-width characters (16 pixels each), then the number, right of a blank, in half-width cells of 8 pixels.
TEST_F(RenderTest, StatusLineIsTheStripWithWhiteText) {
    constexpr Pixel565 kWhite = 0xFFFF;
    const auto stripAt = [](int x, int y) { return static_cast<Pixel565>(0x0100 + x + y); };  // never white
    Surface strip(320, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 320; ++x) strip.set(x, y, stripAt(x, y));
    strip.setTransparentBlack(true);
    form.StatusStrip = strip;
    form.StageCoins = 7;
    const Surface& page = Frame();

    // Every pixel of the line is the strip's pixel of the same place, or the text's white.
    std::vector<int> whiteInColumn(320, 0);
    for (int y = 224; y < 240; ++y) {
        for (int x = 0; x < 320; ++x) {
            if (page.at(x, y) == kWhite) {
                ++whiteInColumn[x];
                continue;
            }
            ASSERT_EQ(page.at(x, y), stripAt(x, y - 224)) << x << "," << y;
        }
    }
    const auto whiteBetween = [&](int from, int to) {
        int n = 0;
        for (int x = from; x < to; ++x) n += whiteInColumn[x];
        return n;
    };
    struct Cell {
        const char* what;
        int from, to;
        bool inked;
    } cells[] = {
        {"コ", 0, 16, true},  {"イ", 16, 32, true},
        {"ン", 32, 48, true}, {"the blank before the number", 48, 56, false},
        {"7", 56, 64, true},  {"nothing after the number", 64, 320, false},
    };
    for (const Cell& c : cells) {
        if (c.inked) {
            EXPECT_GT(whiteBetween(c.from, c.to), 6) << c.what;
        } else {
            EXPECT_EQ(whiteBetween(c.from, c.to), 0) << c.what;
        }
    }
    EXPECT_EQ(form.Display->foreColor(), kWhite);
}

// What an effect does to the play picture, against the same frame drawn without one: it only adds its own
// colour (black for the darkness), only over the play field (the status line is drawn after it), and it moves
// from one frame to the next. Weather covers a small share of the field, darkness 2 every other line.
TEST_F(RenderTest, EffectsOnlyAddTheirColourOverThePlayFieldAndMove) {
    form.TileSheet = CodedTileSheet();  // no tile pixel has a weather colour
    form.StatusStrip = Surface(320, 16, 0x0841);
    form.MapEffect = "";
    const Surface plain = Frame();
    constexpr int kPlayField = 320 * 224;
    struct Case {
        const char* effect;
        Pixel565 colour;
        double minShare, maxShare;  // of the play field in its colour, every frame
    } cases[] = {
        {"雨", ToRgb565(200, 200, 255), 0.05, 0.15},
        {"桜", ToRgb565(255, 200, 200), 0.001, 0.15},
        {"雪", ToRgb565(200, 200, 200), 0.001, 0.15},
        {"闇", 0, 0.01, 0.95},
        {"闇２", 0, 0.45, 0.55},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effect);
        form.Display.reset(new DisplayParts(form.BackBuffer, GlyphFont::Load(testing::ShippedFontPath())));
        form.MapEffect = c.effect;
        std::vector<Surface> frames;
        for (int frame = 0; frame < 3; ++frame) {
            frames.push_back(Frame());
            const Surface& page = frames.back();
            int changed = 0;
            for (int y = 0; y < 240; ++y) {
                for (int x = 0; x < 320; ++x) {
                    if (page.at(x, y) == plain.at(x, y)) continue;
                    ASSERT_EQ(page.at(x, y), c.colour) << "frame " << frame << " at " << x << "," << y;
                    ASSERT_LT(y, 224) << "the status line is drawn over the effect";
                    ++changed;
                }
            }
            EXPECT_GE(changed, c.minShare * kPlayField) << "frame " << frame;
            EXPECT_LE(changed, c.maxShare * kPlayField) << "frame " << frame;
        }
        EXPECT_TRUE(frames[0].pixels() != frames[1].pixels()) << "the effect moves";
        EXPECT_TRUE(frames[1].pixels() != frames[2].pixels()) << "the effect moves";
    }
}

// Rain streaks run from the top of the screen to the bottom, spread over its whole width.
TEST_F(RenderTest, RainFallsOverTheWholeWidthAndHeight) {
    form.TileSheet = CodedTileSheet();
    form.MapEffect = "雨";
    form.HeroVX = 0;
    const Pixel565 rain = ToRgb565(200, 200, 255);
    const Surface& page = Frame();
    for (int y = 0; y < 224; ++y) {
        int inRow = 0;
        for (int x = 0; x < 320; ++x) inRow += page.at(x, y) == rain;
        ASSERT_GE(inRow, 16) << "row " << y;
    }
    for (int tenth = 0; tenth < 10; ++tenth) {
        int inTenth = 0;
        for (int x = 32 * tenth; x < 32 * tenth + 32; ++x) inTenth += page.at(x, 100) == rain;
        EXPECT_GE(inTenth, 1) << "tenth " << tenth;
    }
}

// The darkness closes in from all four edges to a window in the middle of the screen over 25 frames, then
// opens again over the next 25; the window itself is never darkened.
TEST_F(RenderTest, DarknessClosesFromTheEdgesAndKeepsTheMiddleLit) {
    form.TileSheet = CodedTileSheet();  // row 120 of the field has no black pixel
    form.MapEffect = "";
    const Surface plain = Frame();
    form.MapEffect = "闇";
    std::vector<int> widths;  // the dark band at the left end of row 120
    for (int frame = 1; frame <= 49; ++frame) {
        const Surface& page = Frame();
        for (int y = 100; y < 140; ++y)
            for (int x = 100; x < 220; ++x)
                ASSERT_EQ(page.at(x, y), plain.at(x, y)) << "frame " << frame << " at " << x << "," << y;
        for (const auto& [x, y] : {std::pair(0, 0), std::pair(319, 0), std::pair(0, 223), std::pair(319, 223)})
            ASSERT_EQ(page.at(x, y), 0) << "frame " << frame << " corner " << x << "," << y;
        int width = 0;
        while (width < 160 && page.at(width, 120) == 0) ++width;
        ASSERT_EQ(page.at(320 - width, 120), 0) << "the right band is as wide as the left one";
        ASSERT_NE(page.at(319 - width, 120), 0) << "the right band is as wide as the left one";
        widths.push_back(width);
    }
    for (int k = 1; k < 25; ++k) EXPECT_GT(widths[k], widths[k - 1]) << "closing, frame " << k + 1;
    for (int k = 25; k < 49; ++k) EXPECT_LT(widths[k], widths[k - 1]) << "opening, frame " << k + 1;
    EXPECT_EQ(widths[24], 100);  // the narrowest window is 120 pixels wide
}

// Darkness 2 blackens every other column, then every other row, and repeats every four frames.
TEST_F(RenderTest, DarknessTwoRepeatsEveryFourFrames) {
    form.TileSheet = CodedTileSheet();
    form.MapEffect = "闇２";
    std::vector<Surface> frames;
    for (int frame = 0; frame < 8; ++frame) frames.push_back(Frame());
    for (int k = 0; k < 4; ++k) {
        EXPECT_TRUE(frames[k].pixels() == frames[k + 4].pixels()) << "frame " << k << " and four later";
        EXPECT_TRUE(frames[k].pixels() != frames[(k + 1) % 4].pixels()) << "frame " << k << " and the next";
    }
}

TEST(Effects, DarknessClosesByFourPixelsAFrame) {
    Surface page(320, 240, kUntouched);
    Canvas canvas(page);
    EffectState state;
    エフェクト_闇(canvas, state, false);  // t = 4
    EXPECT_EQ(page.at(3, 120), 0);
    EXPECT_EQ(page.at(4, 120), kUntouched);
    EXPECT_EQ(page.at(316, 120), 0);
    EXPECT_EQ(page.at(315, 120), kUntouched);
    EXPECT_EQ(page.at(160, 3), 0);
    EXPECT_EQ(page.at(160, 4), kUntouched);
    EXPECT_EQ(page.at(160, 236), 0);
    EXPECT_EQ(page.at(160, 235), kUntouched);
    // At its narrowest (t = 100) a 120 x 40 window stays open in the middle; then it opens again.
    state.darkT = 96;
    page.fill(kUntouched);
    エフェクト_闇(canvas, state, false);
    EXPECT_EQ(page.at(99, 120), 0);
    EXPECT_EQ(page.at(100, 120), kUntouched);
    EXPECT_EQ(page.at(219, 139), kUntouched);
    EXPECT_EQ(page.at(220, 120), 0);
    EXPECT_EQ(page.at(160, 140), 0);
    state.darkT = 196;
    エフェクト_闇(canvas, state, false);
    EXPECT_EQ(state.darkT, 0);
    // Reset flag: the kept value starts from 0.
    state.darkT = 50;
    エフェクト_闇(canvas, state, true);
    EXPECT_EQ(state.darkT, 4);
}

TEST(Effects, PetalsRoundHalvesToEven) {
    Surface page(320, 240, kUntouched);
    Canvas canvas(page);
    EffectState state;
    エフェクト_桜(canvas, state, false);  // p = 0.05, q = 0.02, f = 1
    const Pixel565 pink = ToRgb565(255, 200, 200);
    EXPECT_EQ(page.at(1, 1), pink);  // grid 1: x 0 + 30 sin 0.05 = 1.4996 -> 1, y 0 + 1
    EXPECT_EQ(page.at(2, 2), pink);
    EXPECT_EQ(page.at(3, 3), kUntouched);
    EXPECT_EQ(page.at(1, 26), pink);  // grid 3: y 25 + 1.5 = 26.5 -> 26 (to even), four pixels high
    EXPECT_EQ(page.at(4, 29), pink);
    EXPECT_EQ(page.at(1, 30), kUntouched);
}

TEST(Effects, DarknessTwoAlternatesVerticalAndHorizontalLines) {
    Surface page(320, 240, kUntouched);
    Canvas canvas(page);
    EffectState state;
    エフェクト_闇2(canvas, state, false);  // t = 1: x = 2, 4, … 320
    EXPECT_EQ(page.at(2, 0), 0);
    EXPECT_EQ(page.at(318, 238), 0);
    EXPECT_EQ(page.at(2, 239), kUntouched);  // the end point is not drawn
    EXPECT_EQ(page.at(1, 100), kUntouched);
    page.fill(kUntouched);
    エフェクト_闇2(canvas, state, false);  // t = 2: y = 1, 3, … 229
    EXPECT_EQ(page.at(0, 1), 0);
    EXPECT_EQ(page.at(319, 229), 0);
    EXPECT_EQ(page.at(0, 231), kUntouched);
    EXPECT_EQ(page.at(0, 2), kUntouched);
    エフェクト_闇2(canvas, state, false);
    エフェクト_闇2(canvas, state, false);
    EXPECT_EQ(state.dark2T, 0);
}

TEST(Effects, RainStreaksSlantAgainstTheHeroSpeed) {
    Surface page(320, 240, kUntouched);
    Canvas canvas(page);
    std::mt19937 random(7);
    エフェクト_雨(canvas, 4.0, random);  // each streak ends 12 pixels left of where it starts
    const Pixel565 rain = ToRgb565(200, 200, 255);
    int streaks = 0;
    for (int x = 0; x < 320; ++x) {
        if (page.at(x, 0) != rain) continue;
        ++streaks;
        // At the screen's bottom (y = 239 of a line ending at y = 319) the streak has moved 9 of 12 pixels left.
        if (x >= 9) {
            EXPECT_EQ(page.at(x - 9, 239), rain) << x;
        }
    }
    EXPECT_GE(streaks, 30);  // 32 streaks; two neighbours may round to one column
}

TEST_F(RenderTest, EffectIsDrawnByMapEffectOnlyForTheFiveNames) {
    form.TileSheet = CodedTileSheet();  // covers the play field, so only the effect changes it
    for (const char* effect : {"雪 ", "闇2", "", "雨雨"}) {
        form.MapEffect = effect;
        const Surface before = Frame();
        const Surface after = Frame();
        EXPECT_EQ(before.pixels(), after.pixels()) << effect;
    }
}

// The darkness goes on from where it stopped when the next stage has the same effect.
TEST_F(RenderTest, DarknessCycleContinuesIntoTheNextStage) {
    TempFolder app;
    const gamefolder::Rgb green{0, 90, 0};
    Game stageForm(platform, app.path(), app.path() + "/hop4.ini");
    stageForm.Primary = Surface(320, 240);
    stageForm.BackBuffer = Surface(320, 240);
    stageForm.Display.reset(new DisplayParts(stageForm.BackBuffer, GlyphFont::Load(testing::ShippedFontPath())));
    gamefolder::WriteBmp(app.dir() / "data" / "syujinkou.bmp", 66, 330, green);
    maptext::Stage stage = maptext::Stage::GoalAtStart();
    stage.effect = "闇";
    for (const char* name : {"洞窟", "洞窟２"}) {
        gamefolder::WriteBmp(app.dir() / "data" / name / "map2.bmp", 320, 32, green);
        gamefolder::WriteBmp(app.dir() / "data" / name / "map3.bmp", 320, 99, green);
        maptext::WriteSjis(app.dir() / "data" / name / "map.txt", stage.text());
    }

    // Frames of the dark band's inner edge at x = d - 1 (d = 4, 8, 12, ...).
    auto darkWidth = [&]() {
        stageForm.ゲーム表示();
        int d = 0;
        while (d < 160 && platform.lastPage().at(d, 120) == 0) ++d;
        return d;
    };
    stageForm.ステージ設定(app.path() + "/data/洞窟", "洞窟", "");
    EXPECT_EQ(darkWidth(), 4);
    EXPECT_EQ(darkWidth(), 8);
    EXPECT_EQ(darkWidth(), 12);
    stageForm.ステージ設定(app.path() + "/data/洞窟２", "洞窟２", "");
    EXPECT_EQ(stageForm.MapEffect, "闇");
    EXPECT_EQ(darkWidth(), 16);
}

}  // namespace
}  // namespace hop4
