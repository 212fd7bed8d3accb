// The picture menu's cells with labels: the highlighted item's text stays readable inside its frame, and a
// text too long for its band at the band's size is made smaller instead of running out of the band.
#include <gtest/gtest.h>
#include <QImage>

#include <cstdlib>

#include "picture_grid.h"
#include "screen_fixture.h"

namespace {

const QColor kFrame(255, 215, 0);

bool dark(const QImage& img, int x, int y) { return qGray(img.pixel(x, y)) < 80; }

// The rows and columns of `area` that hold dark (text) pixels; an empty rectangle when there are none.
QRect inkOf(const QImage& img, const QRect& area) {
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (dark(img, x, y)) ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

// One row of `labels.size()` cells across a 1366 × 768 screen, each a light blue picture with its label; cell 1 framed.
QImage paintRow(PictureGrid& grid, const std::vector<QString>& labels) {
    grid.resize(1366, 768);
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(QColor(170, 200, 255));
    const int n = static_cast<int>(labels.size());
    for (int k = 1; k <= n; ++k) {
        PictureGrid::Cell& c = grid.cell(k);
        c.units = PictureGrid::cellUnits(k, n, 1);
        c.visible = true;
        c.picture = picture;
        c.label = labels[static_cast<size_t>(k - 1)];
    }
    grid.setFrame(1, kFrame);
    return grid.grab().toImage();
}

TEST(PictureGridLabels, TheFramedItemsTextLiesInsideItsFrameAndNothingOfItIsCovered) {
    testApplication();
    PictureGrid grid(nullptr);
    const QImage shown = paintRow(grid, {QStringLiteral("ページをめくる"), QStringLiteral("ページをめくる")});
    const QRect cell = grid.pixelRect(1);
    const QRect inside = PictureGrid::frameInside(cell);
    const QRect band = PictureGrid::layout(cell, true, true).label;
    // The frame's colour runs all round the cell, below the text too.
    EXPECT_EQ(shown.pixelColor(cell.center().x(), cell.bottom() - PictureGrid::frameWidth(cell) / 2), kFrame);
    EXPECT_EQ(shown.pixelColor(cell.left() + PictureGrid::frameWidth(cell) / 2, cell.center().y()), kFrame);
    // The text is drawn in the white band inside the frame, and as much of it as in the unframed cell.
    const QRect ink = inkOf(shown, band.adjusted(1, 1, -1, -1));
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_TRUE(band.contains(ink)) << ink.top() << ".." << ink.bottom() << " in " << band.top() << ".."
                                    << band.bottom();
    // Whole, not cut by the frame's edge: the text stands in the middle of the band, clear of both its edges.
    const int above = ink.top() - band.top(), below = band.bottom() - ink.bottom();
    EXPECT_GT(below, 2);
    EXPECT_LE(std::abs(above - below), band.height() / 6) << above << " above, " << below << " below";
    const QRect cell2 = grid.pixelRect(2);
    const QRect ink2 = inkOf(shown, PictureGrid::layout(cell2, true, false).label.adjusted(1, 1, -1, -1));
    // The highlighted item's text is as large as the others'.
    EXPECT_NEAR(ink.height(), ink2.height(), 2);
    EXPECT_NEAR(ink.width(), ink2.width(), ink2.width() / 20);
    // The picture is shown inside the frame.
    EXPECT_EQ(shown.pixelColor(inside.center().x(), inside.top() + 5), QColor(170, 200, 255));
}

TEST(PictureGridLabels, ALongTextOnANarrowCellShrinksToOneLineInsideItsBand) {
    testApplication();
    struct Case {
        const char* label;
        int cells;
    };
    for (const Case c : {Case{"高所であそぶ", 3}, Case{"草原であそぶ", 3}, Case{"ステージをつくる", 3},
                         Case{"ゲームであそぶ", 6}, Case{"ok", 3}}) {
        SCOPED_TRACE(c.label);
        PictureGrid grid(nullptr);
        std::vector<QString> labels(static_cast<size_t>(c.cells), QString::fromUtf8(c.label));
        const QImage shown = paintRow(grid, labels);
        const QRect cell = grid.pixelRect(2);  // an unframed cell
        const QRect band = PictureGrid::layout(cell, true, false).label;
        const QRect ink = inkOf(shown, cell);
        ASSERT_FALSE(ink.isEmpty());
        // Every text pixel lies in the band, none over the picture or cut at the cell's edges ...
        EXPECT_TRUE(band.adjusted(0, 0, 0, 0).contains(ink))
            << ink.left() << "," << ink.top() << " " << ink.width() << "x" << ink.height();
        EXPECT_GT(ink.left(), cell.left());
        EXPECT_LT(ink.right(), cell.right());
        // ... on one line: the text is less high than two lines of the band would be.
        EXPECT_LT(ink.height(), band.height() * 7 / 10);
    }
}

}  // namespace
