// Pixel checks of the RGB565 surfaces and their drawing operations.
#include "surface.h"

#include <gtest/gtest.h>

#include <climits>

namespace hop4 {
namespace {

constexpr Pixel565 kBack = 0x1234;  // a background no operation produces
constexpr Pixel565 kRed = ToRgb565(255, 0, 0);
constexpr Pixel565 kBlue = ToRgb565(0, 0, 255);

// Number of pixels that differ from the background.
int Changed(const Surface& s, Pixel565 background = kBack) {
    int n = 0;
    for (Pixel565 p : s.pixels()) n += p != background;
    return n;
}

// A 4 x 2 sheet: red, black, blue, red / black, blue, red, black.
Surface SmallSheet(bool transparentBlack) {
    Surface sheet(4, 2);
    const Pixel565 cells[2][4] = {{kRed, 0, kBlue, kRed}, {0, kBlue, kRed, 0}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) sheet.set(x, y, cells[y][x]);
    sheet.setTransparentBlack(transparentBlack);
    return sheet;
}

TEST(Rgb565, ColoursKeepTheTopBitsOfEachChannel) {
    struct Case {
        int r, g, b;
        Pixel565 expected;
    } cases[] = {
        {0, 0, 0, 0x0000},       {255, 255, 255, 0xFFFF}, {255, 0, 0, 0xF800},   {0, 255, 0, 0x07E0},
        {0, 0, 255, 0x001F},     {7, 3, 7, 0x0000},        // below one step of each channel: black
        {200, 200, 255, 0xCE5F}, {150, 150, 150, 0x94B2}, {250, 250, 250, 0xFFDF},
    };
    for (const Case& c : cases) EXPECT_EQ(ToRgb565(c.r, c.g, c.b), c.expected) << c.r << "," << c.g << "," << c.b;
}

TEST(SheetCopy, KeyedCopySkipsTransparentBlackUnkeyedCopiesIt) {
    const Surface keyedSheet = SmallSheet(true);
    Surface target(6, 4, kBack);
    CopyRect(target, 1, 1, keyedSheet, Rect{0, 0, 4, 2}, true);
    EXPECT_EQ(target.at(1, 1), kRed);
    EXPECT_EQ(target.at(2, 1), kBack);  // black skipped
    EXPECT_EQ(target.at(3, 1), kBlue);
    EXPECT_EQ(target.at(1, 2), kBack);
    EXPECT_EQ(target.at(4, 2), kBack);
    EXPECT_EQ(Changed(target), 5);

    Surface unkeyed(6, 4, kBack);
    CopyRect(unkeyed, 1, 1, keyedSheet, Rect{0, 0, 4, 2}, false);
    EXPECT_EQ(unkeyed.at(2, 1), 0);  // black copied
    EXPECT_EQ(Changed(unkeyed), 8);

    // A sheet without transparent black copies black even when the copy asks for the key.
    Surface plain(6, 4, kBack);
    CopyRect(plain, 1, 1, SmallSheet(false), Rect{0, 0, 4, 2}, true);
    EXPECT_EQ(plain.at(2, 1), 0);
    EXPECT_EQ(Changed(plain), 8);
}

TEST(SheetCopy, SourceRectangleIsCopiedToTheDestinationCorner) {
    Surface target(6, 4, kBack);
    CopyRect(target, 0, 2, SmallSheet(false), Rect{1, 0, 3, 2}, false);  // columns 1..2
    EXPECT_EQ(target.at(0, 2), 0);
    EXPECT_EQ(target.at(1, 2), kBlue);
    EXPECT_EQ(target.at(0, 3), kBlue);
    EXPECT_EQ(target.at(1, 3), kRed);
    EXPECT_EQ(Changed(target), 4);
}

TEST(SheetCopy, ARectangleLeavingItsSheetDrawsNothing) {
    const Surface sheet = SmallSheet(false);
    const Rect outside[] = {
        {0, 0, 5, 2},   // one column past the right edge (a picture beyond the sheet's width)
        {-1, 0, 2, 2},  // left of the sheet
        {0, -1, 2, 1},  // above it
        {0, 0, 2, 3},   // below it
        {4, 0, 8, 2},   // wholly beyond
        {2, 0, 2, 2},   // empty
        {3, 0, 1, 2},   // reversed
    };
    for (const Rect& r : outside) {
        Surface target(6, 4, kBack);
        CopyRect(target, 0, 0, sheet, r, false);
        EXPECT_EQ(Changed(target), 0) << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    }
}

TEST(SheetCopy, DestinationClipsAtTheTargetEdges) {
    const Surface sheet = SmallSheet(false);
    struct Case {
        int dx, dy, changed;
    } cases[] = {
        {-3, 0, 2},  {5, 3, 1},  {-1, -1, 3}, {-4, 0, 0},
        {6, 0, 0},   {0, 4, 0},  {INT_MAX, INT_MAX, 0}, {INT_MIN, INT_MIN, 0},
    };
    for (const Case& c : cases) {
        Surface target(6, 4, kBack);
        CopyRect(target, c.dx, c.dy, sheet, Rect{0, 0, 4, 2}, false);
        EXPECT_EQ(Changed(target), c.changed) << c.dx << "," << c.dy;
    }
    Surface target(6, 4, kBack);
    CopyRect(target, -3, -1, sheet, Rect{0, 0, 4, 2}, false);
    EXPECT_EQ(target.at(0, 0), 0);  // sheet pixel (3, 1)
}

TEST(BoxFill, OutlineOnTheEdgesInteriorInTheFillColour) {
    Surface target(8, 6, kBack);
    DrawBox(target, 1, 1, 6, 5, kRed, true, kBlue);  // covers x 1..5, y 1..4
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool inside = x >= 1 && x <= 5 && y >= 1 && y <= 4;
            const bool edge = inside && (x == 1 || x == 5 || y == 1 || y == 4);
            const Pixel565 expected = !inside ? kBack : (edge ? kRed : kBlue);
            EXPECT_EQ(target.at(x, y), expected) << x << "," << y;
        }
    }
    // Without a solid fill only the outline is drawn; corners may come in any order.
    Surface hollow(8, 6, kBack);
    DrawBox(hollow, 6, 5, 1, 1, kRed, false, kBlue);
    EXPECT_EQ(hollow.at(3, 2), kBack);
    EXPECT_EQ(hollow.at(5, 4), kRed);
    EXPECT_EQ(Changed(hollow), 14);
}

TEST(BoxFill, ScreenSizedBoxLeavesItsOutlineOnTheLastRowAndColumn) {
    Surface page(320, 240, kBack);
    DrawBox(page, 0, 0, 320, 240, 0xFFFF, true, 0);
    EXPECT_EQ(page.at(319, 100), 0xFFFF);
    EXPECT_EQ(page.at(100, 239), 0xFFFF);
    EXPECT_EQ(page.at(0, 0), 0xFFFF);
    EXPECT_EQ(page.at(1, 1), 0);
    EXPECT_EQ(page.at(318, 238), 0);
}

TEST(BoxFill, ClipsAndDrawsNothingWhenEmpty) {
    Surface target(8, 6, kBack);
    DrawBox(target, -10, -10, 3, 3, kRed, true, kBlue);
    EXPECT_EQ(target.at(0, 0), kBlue);  // the outline lies outside
    EXPECT_EQ(target.at(2, 2), kRed);
    EXPECT_EQ(target.at(3, 3), kBack);
    Surface far(8, 6, kBack);
    DrawBox(far, INT_MIN, INT_MIN, INT_MAX, INT_MAX, kRed, true, kBlue);
    EXPECT_EQ(Changed(far, kBlue), 0);  // all interior
    Surface empty(8, 6, kBack);
    DrawBox(empty, 2, 0, 2, 6, kRed, true, kBlue);  // zero width
    DrawBox(empty, 0, 3, 8, 3, kRed, true, kBlue);  // zero height
    EXPECT_EQ(Changed(empty), 0);
}

TEST(LineDraw, EndPointIsNotDrawn) {
    Surface target(10, 10, kBack);
    DrawLine(target, 1, 2, 5, 2, kRed);
    for (int x = 1; x <= 4; ++x) EXPECT_EQ(target.at(x, 2), kRed);
    EXPECT_EQ(target.at(5, 2), kBack);
    DrawLine(target, 7, 8, 7, 3, kBlue);  // upwards
    for (int y = 4; y <= 8; ++y) EXPECT_EQ(target.at(7, y), kBlue);
    EXPECT_EQ(target.at(7, 3), kBack);
    EXPECT_EQ(Changed(target), 9);
    DrawLine(target, 3, 3, 3, 3, kRed);  // only the end point: nothing
    EXPECT_EQ(Changed(target), 9);
}

TEST(LineDraw, DiagonalsAndSlopesStepOnePixelAlongTheLongerAxis) {
    Surface target(10, 10, kBack);
    DrawLine(target, 0, 0, 4, 4, kRed);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(target.at(i, i), kRed);
    EXPECT_EQ(Changed(target), 4);

    Surface slope(10, 10, kBack);
    DrawLine(slope, 0, 0, 8, 2, kRed);  // one row down every four columns
    const int rows[8] = {0, 0, 1, 1, 1, 1, 2, 2};
    for (int x = 0; x < 8; ++x) EXPECT_EQ(slope.at(x, rows[x]), kRed) << x;
    EXPECT_EQ(Changed(slope), 8);
}

TEST(LineDraw, ClipsFarEndsToExactlyThePixelsOnTheSurface) {
    // A long shallow line through the surface draws the same pixels as its middle part.
    Surface whole(20, 10, kBack);
    DrawLine(whole, -1000, -500, 1000, 500, kRed);
    for (int x = 0; x < 19; ++x) EXPECT_EQ(whole.at(x, (x + 1) / 2), kRed) << x;  // x = 19 would be row 10
    EXPECT_EQ(Changed(whole), 19);

    Surface extreme(20, 10, kBack);
    DrawLine(extreme, INT_MIN, 5, INT_MAX, 5, kRed);
    EXPECT_EQ(Changed(extreme), 20);
    DrawLine(extreme, 5, INT_MAX, 5, INT_MIN, kBlue);
    EXPECT_EQ(extreme.at(5, 0), kBlue);
    EXPECT_EQ(extreme.at(5, 9), kBlue);
    Surface missed(20, 10, kBack);
    DrawLine(missed, -50, -5, 100, -1, kRed);  // wholly above
    DrawLine(missed, 25, 0, 25, 9, kRed);      // right of it
    EXPECT_EQ(Changed(missed), 0);
}

}  // namespace
}  // namespace hop4
