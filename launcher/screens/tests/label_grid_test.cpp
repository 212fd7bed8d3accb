// The painted label grid on its own: where a point falls, and captions that are too big for their label.
#include <gtest/gtest.h>
#include <QImage>

#include "label_grid.h"
#include "screen_fixture.h"
#include "screen_look.h"

namespace {

// Black text pixels in a column range of the grid's picture.
int darkPixels(const QImage& img, const QRect& area) {
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) dark += qGray(img.pixel(x, y)) < 80 ? 1 : 0;
    }
    return dark;
}

TEST(LabelGrid, ACaptionTooBigAtItsStatedSizeIsDrawnWhollyInsideItsLabel) {
    testApplication();
    LabelGrid grid(nullptr);
    grid.resize(600, 200);
    grid.setScale(0, 0, 300, 100);
    grid.loadCopies(2);
    grid.element(1) = {QRectF(0, 0, 100, 100), QStringLiteral("ゲームで遊ぶ"), Qt::white, true};
    grid.element(2) = {QRectF(100, 0, 100, 100), QStringLiteral("終"), Qt::white, true};
    grid.setFontRule([](const LabelGrid::Label&) { return screen_look::pGothic(300, true); });  // far too big
    const QImage img = grid.grab().toImage();
    const QRect r1 = grid.pixelRect(grid.element(1));
    // The whole caption is there (text in the middle), and nothing is cut at the label's edges.
    EXPECT_GT(darkPixels(img, r1.adjusted(10, 10, -10, -10)), 200);
    EXPECT_EQ(darkPixels(img, QRect(r1.left() + 1, r1.top() + 1, 3, r1.height() - 2)), 0);
    EXPECT_EQ(darkPixels(img, QRect(r1.right() - 3, r1.top() + 1, 3, r1.height() - 2)), 0);
    EXPECT_EQ(darkPixels(img, QRect(r1.left() + 1, r1.bottom() - 3, r1.width() - 2, 3)), 0);
    // The stated size stays the label's font.
    EXPECT_EQ(grid.fontOf(grid.element(1)).pointSize(), 300);
    // Nothing at all is drawn in the third cell, which has no label.
    EXPECT_EQ(darkPixels(img, QRect(400, 0, 200, 200)), 0);
}

TEST(LabelGrid, APointFallsOnTheShownLabelUnderItOrOnTheFreeSurface) {
    testApplication();
    LabelGrid grid(nullptr);
    grid.resize(300, 300);
    grid.setScale(0, -50, 100, 150);  // TextGridScreen's system: the top third is free
    grid.loadCopies(3);
    for (int k = 1; k <= 2; ++k) grid.element(k) = {QRectF(50.0 * (k - 1), 0, 50, 100), QString(), Qt::white, true};
    grid.element(3).units = QRectF(0, 0, 100, 100);  // loaded but hidden: free surface
    struct Case {
        QPoint at;
        int label;
    };
    for (Case c : {Case{{10, 10}, -1}, Case{{10, 120}, 1}, Case{{149, 299}, 1}, Case{{150, 100}, 2},
                   Case{{299, 299}, 2}, Case{{150, 99}, -1}}) {
        EXPECT_EQ(grid.labelAt(c.at), c.label) << c.at.x() << "," << c.at.y();
    }
}

}  // namespace
